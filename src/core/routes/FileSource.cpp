#include "core/routes/FileSource.h"

#include "core/text/Utf8.h"

#include <string>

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
}

#ifdef _WIN32

Text systemReason(unsigned long code)
{
    const auto error = static_cast<DWORD>(code);
    wchar_t* message = nullptr;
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
    return reason.empty() ? u"Error " + fromUtf8(std::to_string(error)) : reason;
}

namespace {

class FileSource final : public ByteSource {
public:
    explicit FileSource(HANDLE file)
        : file_(file)
    {
    }
    ~FileSource() override
    {
        CloseHandle(file_);
    }
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::size_t read(char* bytes, std::size_t size, Text& problem) override
    {
        DWORD got = 0;
        if (!ReadFile(file_, bytes, static_cast<DWORD>(size), &got, nullptr)) {
            problem = systemReason(GetLastError());
            return 0;
        }
        return got;
    }

private:
    HANDLE file_;
};

#else

Text systemReason(unsigned long code)
{
    return fromUtf8(std::strerror(static_cast<int>(code)));
}

namespace {

class FileSource final : public ByteSource {
public:
    explicit FileSource(int file)
        : file_(file)
    {
    }
    ~FileSource() override
    {
        ::close(file_);
    }
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::size_t read(char* bytes, std::size_t size, Text& problem) override
    {
        while (true) {
            const ssize_t got = ::read(file_, bytes, size);
            if (got >= 0) {
                return static_cast<std::size_t>(got);
            }
            if (errno != EINTR) {
                problem = systemReason(static_cast<unsigned long>(errno));
                return 0;
            }
        }
    }

private:
    int file_;
};

#endif

} // namespace

std::unique_ptr<ByteSource> openFile(const Text& path, Text& problem)
{
#ifdef _WIN32
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
        nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        problem = systemReason(GetLastError());
        return nullptr;
    }
    auto source = std::make_unique<FileSource>(file);
    if (GetFileType(file) != FILE_TYPE_DISK) {
        problem = notARegularFile;
        return nullptr;
    }
#else
    // Without blocking: a FIFO opened for reading would wait for a writer.
    const int file = ::open(toUtf8(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) {
        problem = systemReason(static_cast<unsigned long>(errno));
        return nullptr;
    }
    auto source = std::make_unique<FileSource>(file);
    struct stat status { };
    if (fstat(file, &status) != 0) {
        problem = systemReason(static_cast<unsigned long>(errno));
        return nullptr;
    }
    // A folder says so when it is read; a device, FIFO or socket could give
    // bytes without end, or none for ever.
    if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
        problem = notARegularFile;
        return nullptr;
    }
#endif
    return source;
}

} // namespace kelvaro
