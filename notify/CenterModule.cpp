#include "notify/CenterModule.h"

#include <dlfcn.h>

#include <system_error>

#include "notify/CenterInterface.h"
#include "notify/ModuleCenter.h"
#include "notify/UnavailableCenter.h"

namespace sparefold::notify {

std::filesystem::path CenterModule::besideProgram() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return program.parent_path() / SPAREFOLD_NOTIFY_MODULE;
}

std::unique_ptr<NotificationCenter> CenterModule::load(const std::filesystem::path& path) {
  // Never unloaded: the centre's code must outlive every object it made.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return std::make_unique<UnavailableCenter>();
  auto open = reinterpret_cast<SparefoldNotifyOpenCenter>(dlsym(module, sparefoldNotifyOpenCenterName));
  SparefoldNotifyCenterInterface center{};
  if (open == nullptr || !open(sparefoldNotifyInterfaceVersion, &center)) return std::make_unique<UnavailableCenter>();
  return std::make_unique<ModuleCenter>(center);
}

}  // namespace sparefold::notify
