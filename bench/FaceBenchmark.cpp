// The widget faces, medium at scale 2 (the launcher small), drawn on an in-memory surface and then
// also encoded as a PNG; and, on a folder whose ledger holds 20 000 decisions, reading the snapshot
// alone (what a timeline request does) beside reading it and drawing the This Week face to a PNG
// (what a render request does). The program ends with the render over the read, median CPU times.

#include <absl/time/civil_time.h>
#include <absl/time/time.h>
#include <benchmark/benchmark.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "LedgerGenerator.h"
#include "MedianReporter.h"
#include "sparefold/documents/SharedContainer.h"
#include "sparefold/documents/StateDocument.h"
#include "sparefold/json/Writer.h"
#include "sparefold/platform/Handles.h"
#include "sparefold/widgets/views/faces/WidgetFaceRenderer.h"

namespace sparefold {
namespace {

namespace fs = std::filesystem;

constexpr double scale = 2;
const Instant now = Instant::fromTime(absl::FromCivil(absl::CivilSecond(2026, 11, 20, 10, 0, 0), absl::UTCTimeZone()));

void stop(const char* why) {
  std::fprintf(stderr, "face-benchmark: %s\n", why);
  std::exit(1);
}

// A photo as a phone leaves it, 1600 × 1200, for the goal faces to decode a thumbnail of.
void writePhoto(const fs::path& file) {
  platform::GObjectHandle<GdkPixbuf> pixbuf(gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 1600, 1200));
  gdk_pixbuf_fill(pixbuf.get(), 0x4682B4FF);
  if (!gdk_pixbuf_save(pixbuf.get(), file.c_str(), "jpeg", nullptr, nullptr)) stop("the photo cannot be written");
}

// The desktop application's folder: a state document of 20 000 generated decisions, a goal with a
// photo, and a plan a week ahead, made once for the run.
const fs::path& applicationFolder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "sparefold-face-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) stop("no temporary folder");
    fs::path made = pattern;
    documents::PersistedState state;
    state.decisions = LedgerGenerator::decisions(20000);
    auto goal = Goal::make({.id = "kyoto",
                            .name = "Kyoto in spring",
                            .targetCents = Money{320000},
                            .allocatedCents = Money{44149},
                            .photoRef = "kyoto.jpg"});
    if (!goal) stop("the goal cannot be made");
    state.goals.push_back(*goal);
    state.plans.push_back(Plan{.id = "boots",
                               .label = "Winter boots",
                               .plannedCents = Money{15900},
                               .checkInAt = now + 7 * 86400.0,
                               .expiresAt = now + 14 * 86400.0});
    auto document = json::encode(state);
    if (!document) stop("the state document cannot be written");
    std::ofstream(made / documents::StateDocument::fileName, std::ios::binary) << *document;
    fs::create_directory(made / documents::SharedContainer::goalPhotosFolderName);
    writePhoto(made / documents::SharedContainer::goalPhotosFolderName / "kyoto.jpg");
    return made;
  }();
  return folder;
}

documents::WidgetLedger::Snapshot snapshot() {
  return documents::WidgetLedger::load(applicationFolder(), documents::PreferencesSuite{}, now);
}

struct Face {
  const char* name;
  widgets::WidgetEntry entry;
  widgets::WidgetFamily family;
};

std::vector<Face> faces() {
  documents::WidgetLedger::Snapshot week = snapshot();
  documents::WidgetLedger::Snapshot locked = week;
  locked.isHidden = true;
  documents::WidgetLedger::Snapshot checkIn = week;
  checkIn.waitingPlans.push_back(*week.nextScheduledPlan);
  return {
      {"thisWeek-week", widgets::ThisWeekEntry{now, week}, widgets::WidgetFamily::medium},
      {"thisWeek-checkIn", widgets::ThisWeekEntry{now, checkIn}, widgets::WidgetFamily::medium},
      {"thisWeek-lock", widgets::ThisWeekEntry{now, locked}, widgets::WidgetFamily::medium},
      {"goal-goal", widgets::GoalWidgetEntry{now, week, std::nullopt}, widgets::WidgetFamily::medium},
      {"goal-locked", widgets::GoalWidgetEntry{now, locked, std::nullopt}, widgets::WidgetFamily::medium},
      {"logADiff", widgets::LogADiffEntry{now}, widgets::WidgetFamily::small},
  };
}

widgets::FaceRequest requestFor(const Face& face) {
  return widgets::FaceRequest{.entry = face.entry,
                              .environment = {.family = face.family, .applicationFolder = applicationFolder()},
                              .scale = scale};
}

platform::DrawingSurface drawn(const widgets::FaceRequest& request) {
  auto surface = widgets::WidgetFaceRenderer::draw(request, platform::PictureFormat::png);
  if (!surface) stop(surface.error().c_str());
  return std::move(*surface);
}

void drawFace(benchmark::State& state) {
  Face face = faces().at(static_cast<std::size_t>(state.range(0)));
  state.SetLabel(face.name);
  widgets::FaceRequest request = requestFor(face);
  for (auto _ : state) {
    platform::DrawingSurface surface = drawn(request);
    cairo_surface_flush(surface.surface());
    benchmark::DoNotOptimize(surface.surface());
  }
}
BENCHMARK(drawFace)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void drawFacePng(benchmark::State& state) {
  Face face = faces().at(static_cast<std::size_t>(state.range(0)));
  state.SetLabel(face.name);
  widgets::FaceRequest request = requestFor(face);
  for (auto _ : state) {
    platform::DrawingSurface surface = drawn(request);
    benchmark::DoNotOptimize(surface.encoded());
  }
}
BENCHMARK(drawFacePng)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// What the timeline request does: the snapshot of the 20 000-decision folder, nothing drawn.
void readSnapshot(benchmark::State& state) {
  applicationFolder();
  for (auto _ : state) benchmark::DoNotOptimize(snapshot());
}
BENCHMARK(readSnapshot)->Unit(benchmark::kMillisecond);

// What the render request does: the same snapshot, then the medium This Week face as a PNG.
void readAndRenderThisWeek(benchmark::State& state) {
  applicationFolder();
  for (auto _ : state) {
    widgets::FaceRequest request{
        .entry = widgets::ThisWeekEntry{now, snapshot()},
        .environment = {.family = widgets::WidgetFamily::medium, .applicationFolder = applicationFolder()},
        .scale = scale};
    platform::DrawingSurface surface = drawn(request);
    benchmark::DoNotOptimize(surface.encoded());
  }
}
BENCHMARK(readAndRenderThisWeek)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sparefold

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  sparefold::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::map<std::string, double> medians = reporter.medians();
  auto read = medians.find("readSnapshot");
  auto render = medians.find("readAndRenderThisWeek");
  if (read != medians.end() && render != medians.end()) {
    std::printf(
        "\nRendering This Week (medium, scale 2, PNG) over reading alone, 20 000 decisions, median CPU time:\n"
        "  %.2f ms / %.2f ms = %.2f\n",
        render->second, read->second, render->second / read->second);
  }
  std::error_code ignored;
  std::filesystem::remove_all(sparefold::applicationFolder(), ignored);
  benchmark::Shutdown();
}
