#pragma once

#include "sparefold/notify/LaunchJob.h"

namespace sparefold::notify {

// The session's scheduler of per-user launch jobs.
class LaunchJobs {
 public:
  virtual ~LaunchJobs() = default;

  // Removes the job's file and unloads the job, so that it neither runs again nor comes back at
  // the next login. Failures are ignored: there is nobody to report them to.
  virtual void deleteJob(const LaunchJob& job) = 0;
};

}  // namespace sparefold::notify
