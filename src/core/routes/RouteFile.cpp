/*
 * Opens a route file and gives its bytes, with one openRouteFile for Windows and one for other
 * systems. Each takes a handle or descriptor under a guard that closes it, turns away what it will
 * not read, then tries to map the file. A mapping that succeeds takes the handle over; otherwise
 * readWhole copies the bytes through a small system-specific read function while the guard still
 * owns the handle. Failing to open gives null and a reason, while failing midway through reading
 * still gives a file, with the reason in its Loss.
 */
#include "core/routes/RouteFile.h"

#include "core/routes/MappedFile.h"
#include "core/text/Decimal.h"
#include "core/text/Utf8.h"

#include <algorithm>
#include <string>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kelvaro {

namespace {

constexpr char16_t notARegularFile[] = u"Not a regular file";
constexpr std::size_t readSize = 1 << 20;

// Reads until the end, or until reading fails: the bytes before a read error
// are kept, and the error is their loss. The size the file had when it was
// opened is room made at once.
template <typename Read> std::unique_ptr<RouteFile> readWhole(std::size_t size, Read read)
{
    std::string bytes;
    // One readSize more than the file, because the read that finds the end needs room too: a 3 MiB
    // file takes its last, empty read at 3 MiB into a buffer of 4 MiB, without moving the bytes.
    bytes.reserve(size + readSize);
    while (true) {
        const std::size_t kept = bytes.size();
        bytes.resize(kept + readSize);
        Text reason;
        const std::size_t got = read(bytes.data() + kept, readSize, reason);
        bytes.resize(kept + got);
        // Tested before the count, since a failed read also gives 0 and would pass for the end of
        // the file.
        if (!reason.empty()) {
            return std::make_unique<RouteBytes>(
                std::move(bytes), RouteFile::Loss { kept, std::move(reason) });
        }
        // Only an empty read is the end; a short one just goes round again.
        if (got == 0) {
            return std::make_unique<RouteBytes>(std::move(bytes));
        }
    }
}

} // namespace

#ifdef _WIN32

Text systemReason(unsigned long code)
{
    const auto error = static_cast<DWORD>(code);
    wchar_t* message = nullptr;
    // With ALLOCATE_BUFFER the system stores its own buffer's address in message, hence the cast
    // and the LocalFree. IGNORE_INSERTS leaves placeholders such as %1 alone, as no arguments are
    // given.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    Text reason(reinterpret_cast<const char16_t*>(message), length);
    LocalFree(message);
    // The system's messages end in a full stop and a line end.
    while (!reason.empty()
        && (reason.back() == u'\n' || reason.back() == u'\r' || reason.back() == u'.')) {
        reason.pop_back();
    }
    // Never empty, even for a code without a message (length 0): readWhole knows a failed read
    // only by its non-empty reason.
    return reason.empty() ? u"Error " + decimal(error) : reason;
}

namespace {

class FileHandle {
public:
    explicit FileHandle(HANDLE handle)
        : handle_(handle)
    {
    }
    ~FileHandle()
    {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // The mapping holds the file from here on.
    HANDLE release()
    {
        // The invalid value left behind keeps the destructor from closing a handle that now
        // belongs to the mapping.
        return std::exchange(handle_, INVALID_HANDLE_VALUE);
    }

private:
    HANDLE handle_;
};

} // namespace

std::unique_ptr<RouteFile> openRouteFile(const std::filesystem::path& path, Text& reason)
{
    // Sharing for writing lets the file open while another program has it open to write. A folder
    // fails here, as opening one needs a flag not given.
    const HANDLE handle
        = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
            OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        reason = systemReason(GetLastError());
        return nullptr;
    }
    FileHandle file(handle);
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        reason = notARegularFile;
        return nullptr;
    }
    LARGE_INTEGER size {};
    // An empty file cannot be mapped, and a failed size query leaves 0: both are read instead.
    if (GetFileSizeEx(handle, &size) && size.QuadPart > 0) {
        if (auto mapped = mapRouteFile(handle, static_cast<std::size_t>(size.QuadPart))) {
            file.release();
            return mapped;
        }
    }
    // Only a hint for the buffer: a file that has grown since is still read to its end.
    const auto expected = static_cast<std::size_t>(std::max<LONGLONG>(size.QuadPart, 0));
    return readWhole(expected, [&](char* bytes, std::size_t count, Text& error) -> std::size_t {
        DWORD got = 0;
        if (!ReadFile(handle, bytes, static_cast<DWORD>(count), &got, nullptr)) {
            error = systemReason(GetLastError());
            return 0;
        }
        return got;
    });
}

#else

Text systemReason(unsigned long code)
{
    return fromUtf8(std::strerror(static_cast<int>(code)));
}

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor)
        : descriptor_(descriptor)
    {
    }
    ~FileDescriptor()
    {
        // 0 is a valid descriptor, so only negative values mean none.
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    // The mapping holds the file from here on.
    int release()
    {
        return std::exchange(descriptor_, -1);
    }

private:
    int descriptor_;
};

// To be called straight after the failing call, before another can change errno.
Text lastReason()
{
    return systemReason(static_cast<unsigned long>(errno));
}

} // namespace

std::unique_ptr<RouteFile> openRouteFile(const std::filesystem::path& path, Text& reason)
{
    // Without blocking: a FIFO opened for reading would wait for a writer.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        reason = lastReason();
        return nullptr;
    }
    FileDescriptor file(descriptor);
    struct stat status { };
    if (fstat(descriptor, &status) != 0) {
        reason = lastReason();
        return nullptr;
    }
    // A folder says so when it is read; a device, FIFO or socket could give
    // bytes without end, or none for ever.
    if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
        reason = notARegularFile;
        return nullptr;
    }
    // A folder goes past this to the read, which fails at once: the result is a file of no bytes
    // whose Loss is at 0.
    if (S_ISREG(status.st_mode) && status.st_size > 0) {
        if (auto mapped = mapRouteFile(descriptor, static_cast<std::size_t>(status.st_size))) {
            file.release();
            return mapped;
        }
    }
    const auto expected = static_cast<std::size_t>(std::max<off_t>(status.st_size, 0));
    return readWhole(expected, [&](char* bytes, std::size_t count, Text& error) -> std::size_t {
        while (true) {
            const ssize_t got = ::read(descriptor, bytes, count);
            if (got >= 0) {
                return static_cast<std::size_t>(got);
            }
            // A signal broke in before any byte was read, so the same read is tried again rather
            // than reported as a loss.
            if (errno != EINTR) {
                error = lastReason();
                return 0;
            }
        }
    });
}

#endif

} // namespace kelvaro
