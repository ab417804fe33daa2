/*
 * Finds the shared library holding the desktop's notification centre and turns it into a
 * NotificationCenter. The program's folder yields the candidates, find picks the first that
 * exists, and load opens it and asks its export for a table of functions. A failure at any of
 * these steps ends in an UnavailableCenter, so the caller gets an object and not a null pointer.
 */
#include "notify/CenterModule.h"

#include <dlfcn.h>

#include <system_error>

#include "notify/CenterInterface.h"
#include "notify/ModuleCenter.h"
#include "notify/UnavailableCenter.h"

namespace sparefold::notify {

std::filesystem::path CenterModule::programFolder() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

std::vector<std::filesystem::path> CenterModule::candidates(const std::filesystem::path& programFolder) {
  return {programFolder / SPAREFOLD_NOTIFY_MODULE, installedFolder(programFolder) / SPAREFOLD_NOTIFY_MODULE};
}

std::filesystem::path CenterModule::installedFolder(const std::filesystem::path& programFolder) {
  // Folds any ".." as text without touching the disk, so the folder need not exist.
  return (programFolder / SPAREFOLD_NOTIFY_MODULE_FOLDER_FROM_PROGRAM).lexically_normal();
}

std::optional<std::filesystem::path> CenterModule::find(const std::filesystem::path& programFolder) {
  for (const std::filesystem::path& candidate : candidates(programFolder)) {
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

std::unique_ptr<NotificationCenter> CenterModule::load(const std::optional<std::filesystem::path>& path) {
  if (!path) return std::make_unique<UnavailableCenter>();
  // Never unloaded: the centre's code must outlive every object it made.
  void* module = dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return std::make_unique<UnavailableCenter>();
  auto open = reinterpret_cast<SparefoldNotifyOpenCenter>(dlsym(module, sparefoldNotifyOpenCenterName));
  SparefoldNotifyCenterInterface center{};
  // A module that refuses the version creates nothing, so this path has no centre to destroy. On
  // success ModuleCenter takes over the table and with it the duty to call destroy.
  if (open == nullptr || !open(sparefoldNotifyInterfaceVersion, &center)) return std::make_unique<UnavailableCenter>();
  return std::make_unique<ModuleCenter>(center);
}

}  // namespace sparefold::notify
