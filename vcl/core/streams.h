// Byte streams: the memory stream the form system reads and writes, and a read-only stream
// over an embedded resource.
#pragma once

#include "vcl/core/system.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vcl {

enum TSeekOrigin { soFromBeginning, soFromCurrent, soFromEnd };

/// A stream of bytes that can be read, written and positioned.
class TStream : public TObject {
    VCL_DECLARE_CLASS(TStream, TObject)
public:
    /// Reads or writes up to count bytes and returns how many it moved.
    virtual long Read(void* buffer, long count) = 0;
    /// Writes up to count bytes and returns how many it moved.
    virtual long Write(const void* buffer, long count) = 0;
    /// Moves the position; returns the new one.
    virtual long Seek(long offset, TSeekOrigin origin) = 0;

    /// The same, but a short transfer is an error (EReadError, EWriteError).
    void ReadBuffer(void* buffer, long count);
    /// Writes all count bytes; EWriteError when it cannot.
    void WriteBuffer(const void* buffer, long count);
    long CopyFrom(TStream& source, long count); ///< count 0 copies the whole source

    /// The position, in bytes from the start.
    long Position() { return Seek(0, soFromCurrent); }
    /// Moves to pos, in bytes from the start.
    void SetPosition(long pos) { Seek(pos, soFromBeginning); }
    /// Seeks to the end and back; streams that know their size say it at once.
    virtual long Size();
};

/// A stream over bytes it holds in memory, growing as it is written.
class TMemoryStream : public TStream {
    VCL_DECLARE_CLASS(TMemoryStream, TStream)
public:
    /// An empty stream.
    TMemoryStream() = default;
    /// A stream holding a copy of initial, positioned at its start.
    explicit TMemoryStream(std::span<const std::uint8_t> initial);

    long Read(void* buffer, long count) override;
    long Write(const void* buffer, long count) override;
    long Seek(long offset, TSeekOrigin origin) override;
    long Size() override { return long(FData.size()); }

    /// Empties the stream.
    void Clear();
    /// Cuts or grows the bytes to size; new bytes are zero.
    void SetSize(long size);
    /// The bytes held.
    const std::vector<std::uint8_t>& Bytes() const { return FData; }
    /// The bytes held, as a span.
    std::span<const std::uint8_t> Memory() const { return FData; }

private:
    std::vector<std::uint8_t> FData;
    long FPosition = 0;
};

/// Reads a span of bytes that outlives the stream, such as an embedded resource.
class TSpanStream : public TStream {
    VCL_DECLARE_CLASS(TSpanStream, TStream)
public:
    /// A stream over data, positioned at its start.
    explicit TSpanStream(std::span<const std::uint8_t> data) : FData(data) {}
    long Read(void* buffer, long count) override;
    /// Refuses to write: writes nothing and returns 0.
    long Write(const void* buffer, long count) override;
    long Seek(long offset, TSeekOrigin origin) override;
    long Size() override { return long(FData.size()); }

private:
    std::span<const std::uint8_t> FData;
    long FPosition = 0;
};

/// A read-only stream over a resource embedded in the program.
class TResourceStream : public TSpanStream {
    VCL_DECLARE_CLASS(TResourceStream, TSpanStream)
public:
    /// The resource of that name and type; EResNotFound when there is none.
    TResourceStream(const std::string& name, const std::string& type);
};

} // namespace vcl
