#include "core/routes/RouteFilePath.h"

#include "core/text/Utf8.h"

#include <string_view>

namespace kelvaro {

namespace {

std::optional<std::filesystem::path> absoluteFolder(const char* variable)
{
    if (variable == nullptr) {
        return std::nullopt;
    }
    std::filesystem::path folder(variable);
    if (!folder.is_absolute()) {
        return std::nullopt;
    }
    return folder;
}

} // namespace

std::filesystem::path routeFileIn(const std::filesystem::path& folder)
{
    return folder / "routes.txt";
}

std::optional<std::filesystem::path> ownRouteFile(const char* configHome, const char* home)
{
    std::optional<std::filesystem::path> folder = absoluteFolder(configHome);
    if (!folder) {
        folder = absoluteFolder(home);
        if (!folder) {
            return std::nullopt;
        }
        *folder /= ".config";
    }
    return routeFileIn(*folder / "kelvaro");
}

std::filesystem::path routeFileToRead(const std::filesystem::path& programDirectory,
    const std::optional<std::filesystem::path>& ownRouteFile)
{
    std::error_code error;
    // A folder that cannot be looked into may hold the file: opening it says why not.
    if (ownRouteFile
        && std::filesystem::symlink_status(*ownRouteFile, error).type()
            != std::filesystem::file_type::not_found) {
        return *ownRouteFile;
    }
    return routeFileIn(programDirectory);
}

std::filesystem::path linkTarget(const std::filesystem::path& path)
{
#ifdef _WIN32
    // A route file behind a link is a Linux package's layout; the Windows
    // program names its path as it stands.
    return path;
#else
    // As many links in a row as the system follows itself.
    constexpr int linksFollowed = 40;
    std::filesystem::path target = path;
    std::error_code error;
    for (int link = 0; link < linksFollowed && std::filesystem::is_symlink(target, error); ++link) {
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) {
            break;
        }
        target = target.parent_path() / next;
    }
    std::filesystem::path resolved = std::filesystem::weakly_canonical(target, error);
    return error ? target.lexically_normal() : resolved;
#endif
}

Text pathText(const std::filesystem::path& path)
{
#ifdef _WIN32
    const std::wstring& native = path.native();
    return Text(native.begin(), native.end());
#else
    return fromUtf8(path.native());
#endif
}

} // namespace kelvaro
