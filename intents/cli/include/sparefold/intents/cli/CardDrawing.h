#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "sparefold/documents/VoiceDocument.h"
#include "sparefold/intents/DesktopVoice.h"

namespace sparefold::intents {

// What only the drawing program does: the goal's card as a PNG, and the desktop's search, which
// shows cards. The program that prints the answers hands such requests over (drawsCards) and so
// loads no drawing library.
struct CardDrawing {
  std::function<std::expected<void, std::string>(const documents::VoiceDocument::Goal& goal, const DesktopVoice& voice,
                                                 const std::filesystem::path& file)>
      writeCard;
  std::function<int(const DesktopVoice& voice, std::ostream& err)> serveSearch;
};

}  // namespace sparefold::intents
