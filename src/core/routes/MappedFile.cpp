#include "core/routes/MappedFile.h"

#include <algorithm>
#include <cstdint>

#ifndef _WIN32
#include <cerrno>
#include <csignal>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace kelvaro {

namespace {

// Scanned bytes leave memory in steps this large, on boundaries this large:
// the mapping of large pages can then go whole.
constexpr std::size_t releaseStep = 2 << 20;

// The one mapping that is read at a time, and what its guard saw. The guard
// runs in a signal or exception handler: it only reads and sets these.
struct Guarded {
    char* volatile begin = nullptr;
    char* volatile end = nullptr;
    volatile std::size_t lostAt = 0;
    volatile bool lost = false;
    volatile bool readFailed = false;
    // Read when the mapping is made: the handler asks the system nothing.
    std::size_t pageSize = 0;
};
Guarded guarded;

std::uintptr_t pageOf(const void* address)
{
    return reinterpret_cast<std::uintptr_t>(address) / guarded.pageSize * guarded.pageSize;
}

#ifdef _WIN32

std::size_t pageSize()
{
    SYSTEM_INFO system {};
    GetSystemInfo(&system);
    return system.dwPageSize;
}

// A failing read of a mapped page raises an in-page error. The view then
// gives way to zeros at the same address, so the read goes on; the bytes
// before the failing page were read already.
LONG CALLBACK onException(EXCEPTION_POINTERS* exception)
{
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if (record.ExceptionCode != EXCEPTION_IN_PAGE_ERROR || record.NumberParameters < 2) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    char* const address = reinterpret_cast<char*>(record.ExceptionInformation[1]);
    char* const begin = guarded.begin;
    char* const end = guarded.end;
    if (address < begin || address >= end) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    UnmapViewOfFile(begin);
    if (VirtualAlloc(
            begin, static_cast<SIZE_T>(end - begin), MEM_RESERVE | MEM_COMMIT, PAGE_READONLY)
        == nullptr) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    if (!guarded.lost) {
        guarded.lostAt = pageOf(address) - reinterpret_cast<std::uintptr_t>(begin);
        guarded.readFailed = true;
        guarded.lost = true;
    }
    return EXCEPTION_CONTINUE_EXECUTION;
}

void installGuard()
{
    static const PVOID handler = AddVectoredExceptionHandler(1, onException);
    (void)handler;
}

void releasePages(char* from, std::size_t size)
{
    // Unlocking pages that are not locked takes them out of the working set.
    VirtualUnlock(from, size);
}

void unmap(char* begin, std::size_t)
{
    if (!UnmapViewOfFile(begin)) {
        VirtualFree(begin, 0, MEM_RELEASE);
    }
}

char* mapView(HANDLE file, std::size_t)
{
    const HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (mapping == nullptr) {
        return nullptr;
    }
    void* const view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    CloseHandle(mapping);
    return static_cast<char*>(view);
}

#else

std::size_t pageSize()
{
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

struct sigaction previousBusAction { };

// A read of a mapped page that the file no longer has (it shrank) or that
// cannot be read (an I/O error) raises SIGBUS. The rest of the mapping then
// gives way to zeros, so the read goes on; the bytes before the lost page
// were read already. A fault elsewhere goes to whoever had it before.
void onBusError(int, siginfo_t* info, void*)
{
    char* const address = static_cast<char*>(info->si_addr);
    char* const begin = guarded.begin;
    char* const end = guarded.end;
    if (address < begin || address >= end) {
        sigaction(SIGBUS, &previousBusAction, nullptr);
        return;
    }
    const int savedErrno = errno;
    char* const page = reinterpret_cast<char*>(pageOf(address));
    mmap(page, static_cast<std::size_t>(end - page), PROT_READ,
        MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (!guarded.lost) {
        guarded.lostAt = static_cast<std::size_t>(page - begin);
        guarded.readFailed = info->si_code == BUS_OBJERR;
        guarded.lost = true;
    }
    errno = savedErrno;
}

void installGuard()
{
    static const bool installed = [] {
        struct sigaction action { };
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        return sigaction(SIGBUS, &action, &previousBusAction) == 0;
    }();
    (void)installed;
}

void releasePages(char* from, std::size_t size)
{
    madvise(from, size, MADV_DONTNEED);
}

void unmap(char* begin, std::size_t size)
{
    munmap(begin, size);
}

char* mapView(int file, std::size_t size)
{
    void* const view = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0);
    return view == MAP_FAILED ? nullptr : static_cast<char*>(view);
}

#endif

Text readFailure()
{
#ifdef _WIN32
    return systemReason(ERROR_READ_FAULT);
#else
    return systemReason(EIO);
#endif
}

#ifdef _WIN32
using File = HANDLE;
void closeFile(File file)
{
    CloseHandle(file);
}
#else
using File = int;
void closeFile(File file)
{
    close(file);
}
#endif

class MappedFile final : public RouteFile {
public:
    MappedFile(File file, char* begin, std::size_t size)
        : file_(file)
        , begin_(begin)
        , size_(size)
    {
        guarded.lost = false;
        guarded.readFailed = false;
        guarded.lostAt = 0;
        guarded.pageSize = pageSize();
        guarded.end = begin + size;
        guarded.begin = begin;
    }
    ~MappedFile() override
    {
        guarded.begin = nullptr;
        guarded.end = nullptr;
        unmap(begin_, size_);
        closeFile(file_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view bytes() const override
    {
        return { begin_, size_ };
    }

    void release(std::size_t upTo) override
    {
        const std::size_t until = std::min(upTo, size_) / releaseStep * releaseStep;
        if (until > released_) {
            releasePages(begin_ + released_, until - released_);
            released_ = until;
        }
    }

    std::optional<Loss> loss() const override
    {
        if (!guarded.lost) {
            return std::nullopt;
        }
        return Loss { guarded.lostAt, guarded.readFailed ? readFailure() : Text {} };
    }

private:
    File file_;
    char* begin_;
    std::size_t size_;
    std::size_t released_ = 0;
};

} // namespace

std::unique_ptr<RouteFile> mapRouteFile(File file, std::size_t size)
{
    // One mapping is guarded at a time; another is read instead.
    if (guarded.begin != nullptr) {
        return nullptr;
    }
    installGuard();
    char* const view = mapView(file, size);
    if (view == nullptr) {
        return nullptr;
    }
    return std::make_unique<MappedFile>(file, view, size);
}

} // namespace kelvaro
