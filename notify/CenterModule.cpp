#include "notify/CenterModule.h"

#include <dlfcn.h>

#include <system_error>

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
  auto create = reinterpret_cast<decltype(&sparefoldNotifyCreateCenter)>(dlsym(module, "sparefoldNotifyCreateCenter"));
  if (create == nullptr) return std::make_unique<UnavailableCenter>();
  return std::unique_ptr<NotificationCenter>(create());
}

}  // namespace sparefold::notify
