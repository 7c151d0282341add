/*
 * Moves bytes through one position per stream, over either a growable buffer the stream owns or a
 * read-only span it borrows. The exact transfers, the default sizing and the copying in the base
 * class rest on the virtual Read, Write and Seek. A resource stream looks up its bytes first, then
 * behaves as a span stream.
 */
#include "vcl/core/streams.h"

#include "vcl/core/resources.h"
#include "vcl/core/typinfo.h"

#include <algorithm>
#include <cstring>

namespace vcl {

VCL_IMPLEMENT_CLASS(TStream);
VCL_IMPLEMENT_CLASS(TMemoryStream);
VCL_IMPLEMENT_CLASS(TSpanStream);
VCL_IMPLEMENT_CLASS(TResourceStream);

void TStream::ReadBuffer(void* buffer, long count) {
    if (count != 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, long count) {
    if (count != 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

long TStream::Size() {
    long pos = Seek(0, soFromCurrent);
    long size = Seek(0, soFromEnd);
    Seek(pos, soFromBeginning);
    return size;
}

long TStream::CopyFrom(TStream& source, long count) {
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    // The whole block is read before any of it is written, so a source that runs short throws
    // before this stream is written to.
    std::vector<std::uint8_t> buffer(std::size_t(std::max(count, 0L)));
    source.ReadBuffer(buffer.data(), count);
    WriteBuffer(buffer.data(), count);
    return count;
}

namespace {
// Only the lower bound is held: with size 10, offset -4 from the end gives 6 and -12 gives 0,
// while a position past the end is allowed.
long SeekWithin(long position, long size, long offset, TSeekOrigin origin) {
    long base = origin == soFromBeginning ? 0 : origin == soFromCurrent ? position : size;
    return std::max(0L, base + offset);
}
} // namespace

TMemoryStream::TMemoryStream(std::span<const std::uint8_t> initial)
    : FData(initial.begin(), initial.end()) {}

long TMemoryStream::Read(void* buffer, long count) {
    // A seek past the end would make this negative; held at 0, the read moves nothing.
    long available = std::max(0L, long(FData.size()) - FPosition);
    long n = std::clamp(count, 0L, available);
    if (n > 0) std::memcpy(buffer, FData.data() + FPosition, std::size_t(n));
    FPosition += n;
    return n;
}

long TMemoryStream::Write(const void* buffer, long count) {
    if (count <= 0) return 0;
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    // Writers mostly append, a value of a byte or two at a time.
    if (std::size_t(FPosition) == FData.size()) {
        FData.insert(FData.end(), bytes, bytes + count);
    } else {
        // After a seek past the end the gap fills with zeros: 3 bytes, position 5 and a write of 2
        // give 7 bytes.
        if (std::size_t(FPosition + count) > FData.size())
            FData.resize(std::size_t(FPosition + count));
        std::memcpy(FData.data() + FPosition, bytes, std::size_t(count));
    }
    FPosition += count;
    return count;
}

long TMemoryStream::Seek(long offset, TSeekOrigin origin) {
    FPosition = SeekWithin(FPosition, long(FData.size()), offset, origin);
    return FPosition;
}

void TMemoryStream::Clear() {
    FData.clear();
    FPosition = 0;
}

void TMemoryStream::SetSize(long size) {
    FData.resize(std::size_t(std::max(0L, size)));
    // Shrinking pulls the position back to the new end, so the next write appends without a gap.
    FPosition = std::min(FPosition, long(FData.size()));
}

long TSpanStream::Read(void* buffer, long count) {
    long available = std::max(0L, long(FData.size()) - FPosition);
    long n = std::clamp(count, 0L, available);
    if (n > 0) std::memcpy(buffer, FData.data() + FPosition, std::size_t(n));
    FPosition += n;
    return n;
}

long TSpanStream::Write(const void*, long) {
    throw EWriteError("Stream is read-only");
}

long TSpanStream::Seek(long offset, TSeekOrigin origin) {
    FPosition = SeekWithin(FPosition, long(FData.size()), offset, origin);
    return FPosition;
}

TResourceStream::TResourceStream(const std::string& name, const std::string& type)
    : TSpanStream(LoadResource(name, type)) {}

} // namespace vcl
