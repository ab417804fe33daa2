#pragma once

#include <filesystem>

#include "sparefold/platform/RoundedShapes.h"
#include "sparefold/presentation/format/MoneyFormatter.h"
#include "sparefold/presentation/style/Appearance.h"
#include "sparefold/presentation/style/DynamicTypeSize.h"
#include "sparefold/widgets/views/faces/WidgetFamily.h"

namespace sparefold::widgets {

// What a face is drawn in, beyond its entry: the family and appearance the desktop asks for, the
// system's text size, the formatter of amounts (its locale also sets percentages and the countdown),
// and the desktop application's folder, where the goal photos are. A face reads nothing else: no
// clock, no locale, no document.
struct FaceEnvironment {
  WidgetFamily family = WidgetFamily::small;
  presentation::Appearance appearance = presentation::Appearance::light;
  presentation::DynamicTypeSize systemTypeSize = presentation::DynamicTypeSize::large;
  const presentation::MoneyFormatter* money = nullptr;  // the user's (`MoneyFormatting::shared()`) when null
  std::filesystem::path applicationFolder{};            // empty: no goal photos

  // The size in points of a widget of a family: small 170 × 170, medium 364 × 170.
  [[nodiscard]] static platform::Box bounds(WidgetFamily family);
};

}  // namespace sparefold::widgets
