// Drawing one receipt picture at scale 2 and encoding it as a PNG, beside the floor: cairo encoding
// an empty PNG of the same size. The program prints each picture's median time over the floor's.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "MedianReporter.h"
#include "sparefold/platform/DrawingSurface.h"
#include "sparefold/presentation/art/ReceiptPictureArt.h"

namespace sparefold {
namespace {

constexpr double side = 48;
constexpr double scale = 2;

void emptyPng(benchmark::State& state) {
  for (auto _ : state) {
    platform::DrawingSurface surface(platform::PictureFormat::png, side, side, scale);
    benchmark::DoNotOptimize(surface.encoded());
  }
}
BENCHMARK(emptyPng);

void picturePng(benchmark::State& state) {
  presentation::ReceiptPicture picture =
      allCases<presentation::ReceiptPicture>[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(std::string(caseName(picture)));
  for (auto _ : state) {
    platform::DrawingSurface surface(platform::PictureFormat::png, side, side, scale);
    presentation::ReceiptPictureArt{picture}.draw(surface.context(), side, side);
    benchmark::DoNotOptimize(surface.encoded());
  }
}
BENCHMARK(picturePng)->DenseRange(0, static_cast<int>(allCases<presentation::ReceiptPicture>.size()) - 1);

}  // namespace
}  // namespace sparefold

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  sparefold::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::map<std::string, double> medians = reporter.medians();
  auto floor = medians.find("emptyPng");
  if (floor == medians.end()) return 0;
  std::printf("\nOne picture at scale 2 to PNG over the floor (an empty PNG of the same size), median CPU time:\n");
  for (const auto& [name, time] : medians) {
    if (name.starts_with("picturePng"))
      std::printf("  %-22s %8.1f us / %8.1f us = %.2f\n", name.c_str(), time / 1e3, floor->second / 1e3,
                  time / floor->second);
  }
  benchmark::Shutdown();
}
