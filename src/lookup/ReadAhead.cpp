#include "lookup/ReadAhead.h"

#include "lookup/LineEnds.h"

#include <cerrno>

namespace kelvaro {

ReadAhead::ReadAhead(std::FILE* file, std::size_t blockSize, std::size_t room)
    : file_(file)
    , blockSize_(blockSize)
    , room_(room)
    , thread_([this] { readBlocks(); })
{
}

ReadAhead::~ReadAhead()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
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
            changed_.wait(lock, [this] { return stopping_ || ready_.size() < blocksAhead; });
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
        block.lineEndsFound = lineEndsWanted_.load(std::memory_order_relaxed);
        if (block.lineEndsFound) {
            const std::string_view bytes { block.bytes.data() + room_, block.size };
            kelvaro::findLineEnds(bytes, block.lineEnds);
            findBlockLines(bytes, block.lineEnds, block.lines);
        }
        {
            const std::lock_guard lock(mutex_);
            ready_.push_back(std::move(block));
        }
        changed_.notify_all();
    }
}

} // namespace kelvaro
