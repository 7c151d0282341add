// What the tests of the standard controls share: sample bitmaps, the bytes of stored data,
// and a journal of events.
#pragma once

#include "tests/ui/fixture.h"
#include "vcl/draw/dib.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vcltest {

// 4 x 3, green, with a red bottom-left pixel (the transparent colour of a glyph), a blue
// one in the middle and a red one top right.
inline TDib SampleImage() {
    TDib dib(4, 3, 0x00FF00);
    dib.SetPixel(0, 2, 0x0000FF);
    dib.SetPixel(1, 1, 0xFF0000);
    dib.SetPixel(3, 0, 0x0000FF);
    return dib;
}

inline void PutLE(std::vector<Byte>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(Byte(v >> (8 * i)));
}

// A 2 x 2 BMP file of 8 bits a pixel with a four-colour palette: the kind of file a form
// stores and that must come back out byte for byte.
inline std::vector<Byte> PalettedBmp() {
    std::vector<Byte> out = {'B', 'M'};
    const std::uint32_t offset = 14 + 40 + 4 * 4, stride = 4;
    PutLE(out, offset + 2 * stride, 4);
    PutLE(out, 0, 4);
    PutLE(out, offset, 4);
    for (std::uint32_t v : {40u, 2u, 2u}) PutLE(out, v, 4);
    PutLE(out, 1, 2);
    PutLE(out, 8, 2);
    for (std::uint32_t v : {0u, 2 * stride, 2835u, 2835u, 4u, 0u}) PutLE(out, v, 4);
    // Black, red, green, blue; the file stores blue, green, red and a spare byte.
    for (TColorRef c : {0x000000u, 0x0000FFu, 0x00FF00u, 0xFF0000u})
        for (Byte b : {Byte(c >> 16), Byte(c >> 8), Byte(c), Byte(0)}) out.push_back(b);
    for (Byte b : {Byte(1), Byte(2), Byte(0), Byte(0)}) out.push_back(b); // bottom: red, green
    for (Byte b : {Byte(3), Byte(1), Byte(0), Byte(0)}) out.push_back(b); // top: blue, red
    return out;
}

inline std::string Hex(const std::vector<Byte>& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (Byte b : bytes) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

// Writes "Name" or "Name:what" into a journal when one of the events it hands out fires.
struct TEventLog : TObject {
    TJournal* Journal = nullptr;
    explicit TEventLog(TJournal& journal) : Journal(&journal) {}
    void Notify(TObject* Sender) {
        auto* c = Cast<TComponent>(Sender);
        Journal->push_back((c ? c->Name() : Sender->ClassName()) + ":event");
    }
    TNotifyEvent Event() { return MakeEvent<&TEventLog::Notify>(this); }
};

using StdControlsTest = VclFixture;

} // namespace vcltest
