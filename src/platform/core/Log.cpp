/*
 * Stores each line before deciding whether to echo it to stderr, so that count also finds lines
 * that were never shown.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <iostream>

namespace skyhop {

void Log::info(std::string_view text) { write(Level::Info, text); }

void Log::warning(std::string_view text) { write(Level::Warning, text); }

int Log::count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const Line& line) { return line.text == text; }));
}

void Log::write(Level level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
    // With echo_ off both levels stay silent; echoInfo_ matters only while echo_ is on.
    if (!echo_ || (level == Level::Info && !echoInfo_)) return;
    std::cerr << (level == Level::Warning ? "warning: " : "") << text << '\n';
}

}  // namespace skyhop
