/*
 * Reads the GNOME colour scheme setting once and answers dark only for "prefer-dark". Each missing
 * piece, from the schema source to the key, leads to light, so desktops without these settings
 * still get an answer.
 */
#include "sparefold/presentation/style/Appearance.h"

#include <gio/gio.h>

#include <string_view>

#include "sparefold/platform/Handles.h"

namespace sparefold::presentation {
namespace {

constexpr const char* interfaceSchema = "org.gnome.desktop.interface";
constexpr const char* colorSchemeKey = "color-scheme";
constexpr std::string_view preferDark = "prefer-dark";

}  // namespace

Appearance desktopAppearance() {
  // g_settings_new aborts the process on a schema that is not installed; looking it up first only
  // answers none.
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  if (source == nullptr) return Appearance::light;
  platform::Handle<GSettingsSchema, g_settings_schema_unref> schema(
      g_settings_schema_source_lookup(source, interfaceSchema, TRUE));
  if (!schema) return Appearance::light;
  // Reading a key the schema lacks also aborts the process, so no settings object is made without
  // it.
  bool hasKey = g_settings_schema_has_key(schema.get(), colorSchemeKey);
  platform::GObjectHandle<GSettings> settings(hasKey ? g_settings_new_full(schema.get(), nullptr, nullptr) : nullptr);
  if (!settings) return Appearance::light;
  platform::GVariantHandle value(g_settings_get_value(settings.get(), colorSchemeKey));
  // The type is checked first because g_variant_get_string requires a string.
  bool dark = g_variant_is_of_type(value.get(), G_VARIANT_TYPE_STRING) &&
              g_variant_get_string(value.get(), nullptr) == preferDark;
  return dark ? Appearance::dark : Appearance::light;
}

}  // namespace sparefold::presentation
