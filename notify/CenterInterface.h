#pragma once

// What passes between the program and the back-end module that holds the desktop's notification
// centre: C types only, as this header is plain C. The two are linked with different C++ runtimes
// (the program carries its own copy, the module uses the system's shared one, which may be of
// another version), and what one runtime makes (a std::string or std::function, memory from its
// operator new, an exception, type information) the other cannot be relied on to understand. So
// nothing of C++ crosses: each side frees only what it allocated, every text and list handed over
// is borrowed for the length of the call that hands it over, and no exception leaves a function of
// this interface (each side's are noexcept).
//
// Completions and clicks come back as a C function of the program with a context pointer that
// the program owns; the module calls each completion at most once and never after destroy.

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Changes whenever anything below does: a program never drives a module of another build.
static const uint32_t sparefoldNotifyInterfaceVersion = 1;

// The name under which the module exports its SparefoldNotifyOpenCenter function.
static const char* const sparefoldNotifyOpenCenterName = "sparefoldNotifyOpenCenter";

// A notification to show at once; an absent url or app is a null pointer.
typedef struct {
  const char* identifier;
  const char* title;
  const char* body;
  const char* url;
  const char* app;
} SparefoldNotifyRequest;

// One of the helper's notifications that the desktop still holds.
typedef struct {
  const char* identifier;
  const char* title;
} SparefoldNotifyDelivered;

// The six settings as the raw values the status line prints.
typedef struct {
  int64_t authorizationStatus;
  int64_t alertSetting;
  int64_t alertStyle;
  int64_t soundSetting;
  int64_t notificationCenterSetting;
  int64_t lockScreenSetting;
} SparefoldNotifySettings;

typedef void (*SparefoldNotifyDone)(void* context);
typedef void (*SparefoldNotifyDeliveredDone)(void* context, const SparefoldNotifyDelivered* notifications,
                                             size_t count);
typedef void (*SparefoldNotifySettingsDone)(void* context, SparefoldNotifySettings settings);
typedef void (*SparefoldNotifyGrantedDone)(void* context, bool granted);
// A click on one of the helper's notifications, with the link it carries and the application to
// open it in; either may be null.
typedef void (*SparefoldNotifyClicked)(void* context, const char* url, const char* app);

// The module's centre; only the module knows what it holds.
typedef struct SparefoldNotifyCenter SparefoldNotifyCenter;

// The centre and its operations, as the module fills them in. Each operation means what the same
// operation of the program's NotificationCenter means.
typedef struct {
  SparefoldNotifyCenter* center;
  void (*destroy)(SparefoldNotifyCenter* center);
  void (*setClickHandler)(SparefoldNotifyCenter* center, SparefoldNotifyClicked clicked, void* context);
  void (*removeAllDelivered)(SparefoldNotifyCenter* center);
  void (*getDelivered)(SparefoldNotifyCenter* center, SparefoldNotifyDeliveredDone done, void* context);
  void (*getSettings)(SparefoldNotifyCenter* center, SparefoldNotifySettingsDone done, void* context);
  void (*requestAuthorization)(SparefoldNotifyCenter* center, SparefoldNotifyGrantedDone done, void* context);
  void (*add)(SparefoldNotifyCenter* center, const SparefoldNotifyRequest* request, SparefoldNotifyDone done,
              void* context);
  void (*openTarget)(SparefoldNotifyCenter* center, const char* url, const char* app);
  void (*runUntil)(SparefoldNotifyCenter* center, int64_t waitMilliseconds);
  void (*finish)(SparefoldNotifyCenter* center);
  void (*finishWhenNoLongerShown)(SparefoldNotifyCenter* center, int64_t limitSeconds);
} SparefoldNotifyCenterInterface;

// The module's one export: fills in `center` and returns true when the module speaks
// `interfaceVersion`; otherwise creates nothing and returns false.
typedef bool (*SparefoldNotifyOpenCenter)(uint32_t interfaceVersion, SparefoldNotifyCenterInterface* center);

#ifdef __cplusplus
}
#endif
