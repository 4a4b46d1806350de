#include "lookup/ReadAhead.h"

#include "lookup/LineEnds.h"

#include <cerrno>

namespace kelvaro {

ReadAhead::ReadAhead(std::FILE* file, std::size_t blockSize, std::size_t room)
    : file_(file)
    , blockSize_(blockSize)
    , room_(room)
    , reader_([this] { readBlocks(); })
    , lineFinder_([this] { findLinesOfBlocks(); })
{
}

ReadAhead::~ReadAhead()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    reader_.join();
    lineFinder_.join();
}

ReadAhead::Block ReadAhead::next()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !ready_.empty(); });
    Block block = std::move(ready_.front());
    ready_.pop_front();
    lock.unlock();
    changed_.notify_all();
    return block;
}

void ReadAhead::recycle(Block block)
{
    const std::lock_guard lock(mutex_);
    spare_.push_back(std::move(block));
}

void ReadAhead::readBlocks()
{
    bool last = false;
    while (!last) {
        Block block;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(
                lock, [this] { return stopping_ || read_.size() + ready_.size() < blocksAhead; });
            if (stopping_) {
                return;
            }
            if (!spare_.empty()) {
                block = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        block.bytes.resize(room_ + blockSize_ + 32);
        block.size = std::fread(block.bytes.data() + room_, 1, blockSize_, file_);
        last = block.size < blockSize_;
        block.last = last;
        block.error = last && std::ferror(file_) ? (errno != 0 ? errno : EIO) : 0;
        // The line ends are found here, the lines on the other thread: each
        // thread then has about as much to do as the search.
        block.lineEndsFound = lineEndsWanted_.load(std::memory_order_relaxed);
        if (block.lineEndsFound) {
            kelvaro::findLineEnds({ block.bytes.data() + room_, block.size }, block.lineEnds);
        }
        {
            const std::lock_guard lock(mutex_);
            // Without lines to find, a block goes straight on, unless that
            // would pass blocks still with the other thread.
            const bool straightOn = !block.lineEndsFound && read_.empty() && !findingLines_;
            (straightOn ? ready_ : read_).push_back(std::move(block));
        }
        changed_.notify_all();
    }
}

// Beside the reading, so that neither waits for the other.
void ReadAhead::findLinesOfBlocks()
{
    bool last = false;
    while (!last) {
        Block block;
        {
            std::unique_lock lock(mutex_);
            // After a last block that went straight on, this waits for the end.
            changed_.wait(lock, [this] { return stopping_ || !read_.empty(); });
            if (stopping_) {
                return;
            }
            block = std::move(read_.front());
            read_.pop_front();
            findingLines_ = true;
        }
        last = block.last;
        if (block.lineEndsFound) {
            findBlockLines({ block.bytes.data() + room_, block.size }, block.lineEnds, block.lines);
        }
        {
            const std::lock_guard lock(mutex_);
            ready_.push_back(std::move(block));
            findingLines_ = false;
        }
        changed_.notify_all();
    }
}

} // namespace kelvaro
