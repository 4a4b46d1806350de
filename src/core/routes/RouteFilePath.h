#pragma once

#include "core/text/Text.h"

#include <filesystem>
#include <optional>

namespace kelvaro {

// Paths stay as the system gives them, bytes on Linux and UTF-16 on Windows,
// so that every folder the system can name can be opened; they become text
// only for the window to show.

// routes.txt in a folder.
std::filesystem::path routeFileIn(const std::filesystem::path& folder);

// A Linux user's own route file, kelvaro/routes.txt in the configuration
// folder: configHome ($XDG_CONFIG_HOME) when it is an absolute path, else
// .config in home ($HOME); nothing without either.
std::optional<std::filesystem::path> ownRouteFile(const char* configHome, const char* home);

// The route file a query reads: the user's own where there is anything at its
// path (a link leading nowhere or a folder too, so that the problem names it),
// else routes.txt in the program's folder.
std::filesystem::path routeFileToRead(const std::filesystem::path& programDirectory,
    const std::optional<std::filesystem::path>& ownRouteFile);

// The file that path names once every link on the way is followed: the path
// itself, made absolute, when it is no link; as far as the links lead when
// they lead nowhere. On Windows the path itself.
std::filesystem::path linkTarget(const std::filesystem::path& path);

// The path as the window shows it: bytes as UTF-8, or as Latin-1 where they
// are not valid UTF-8.
Text pathText(const std::filesystem::path& path);

} // namespace kelvaro
