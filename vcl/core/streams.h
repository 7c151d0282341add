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

class TStream : public TObject {
    VCL_DECLARE_CLASS(TStream, TObject)
public:
    // Reads or writes up to count bytes and returns how many it moved.
    virtual long Read(void* buffer, long count) = 0;
    virtual long Write(const void* buffer, long count) = 0;
    virtual long Seek(long offset, TSeekOrigin origin) = 0;

    // The same, but a short transfer is an error (EReadError, EWriteError).
    void ReadBuffer(void* buffer, long count);
    void WriteBuffer(const void* buffer, long count);
    long CopyFrom(TStream& source, long count); // count 0 copies the whole source

    long Position() { return Seek(0, soFromCurrent); }
    void SetPosition(long pos) { Seek(pos, soFromBeginning); }
    // Seeks to the end and back; streams that know their size say it at once.
    virtual long Size();
};

class TMemoryStream : public TStream {
    VCL_DECLARE_CLASS(TMemoryStream, TStream)
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::span<const std::uint8_t> initial);

    long Read(void* buffer, long count) override;
    long Write(const void* buffer, long count) override;
    long Seek(long offset, TSeekOrigin origin) override;
    long Size() override { return long(FData.size()); }

    void Clear();
    void SetSize(long size);
    const std::vector<std::uint8_t>& Bytes() const { return FData; }
    std::span<const std::uint8_t> Memory() const { return FData; }

private:
    std::vector<std::uint8_t> FData;
    long FPosition = 0;
};

// Reads a span of bytes that outlives the stream, such as an embedded resource.
class TSpanStream : public TStream {
    VCL_DECLARE_CLASS(TSpanStream, TStream)
public:
    explicit TSpanStream(std::span<const std::uint8_t> data) : FData(data) {}
    long Read(void* buffer, long count) override;
    long Write(const void* buffer, long count) override;
    long Seek(long offset, TSeekOrigin origin) override;
    long Size() override { return long(FData.size()); }

private:
    std::span<const std::uint8_t> FData;
    long FPosition = 0;
};

// The embedded resource of that name and type; EResNotFound when there is none.
class TResourceStream : public TSpanStream {
    VCL_DECLARE_CLASS(TResourceStream, TSpanStream)
public:
    TResourceStream(const std::string& name, const std::string& type);
};

} // namespace vcl
