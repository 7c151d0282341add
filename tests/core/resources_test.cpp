/*
 * Checks that embedded data can be looked up by name and type, that a failed lookup comes back as
 * null or as an exception depending on the call, and that the build embeds files byte for byte.
 * One resource is registered here at static initialisation; the others come from the build.
 */
#include "vcl/core/resources.h"

#include "vcl/core/formtext.h"
#include "vcl/core/system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vcl::FindResource;
using vcl::LoadResource;

namespace {

const std::uint8_t TestBytes[] = {1, 2, 3};
// Registered the way the generated code registers an embedded file.
const vcl::TResourceRegistrar TestRegistrar("TestData", "RCDATA", TestBytes, sizeof TestBytes);

TEST(Resources, FoundByNameAndTypeWithoutRegardToCase) {
    const vcl::TResource* res = FindResource("TESTDATA", "rcdata");
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(res->Name, "TestData");
    EXPECT_EQ(res->Type, "RCDATA");
    // Pointer equality shows that the lookup hands out the registered bytes themselves, not a
    // copy.
    EXPECT_EQ(res->Data.data(), TestBytes);
    EXPECT_EQ(res->Data.size(), 3u);
    EXPECT_EQ(LoadResource("testdata", vcl::RT_RCDATA).data(), TestBytes);
    EXPECT_EQ(FindResource("TestData", vcl::RT_BITMAP), nullptr);
    // A mere prefix of a registered name must not match.
    EXPECT_EQ(FindResource("TestDat", vcl::RT_RCDATA), nullptr);
}

TEST(Resources, MissingResourceRaisesResNotFound) {
    try {
        LoadResource("TFORM9", vcl::RT_RCDATA);
        FAIL() << "no error";
    } catch (const vcl::EResNotFound& e) {
        EXPECT_EQ(e.Message(), "Resource TFORM9 not found");
    }
}

// The files below are embedded in this test program by the build.
TEST(Resources, FilesEmbeddedByTheBuildKeepEveryByte) {
    auto blob = LoadResource("TESTBLOB", vcl::RT_BITMAP);
    ASSERT_EQ(blob.size(), 256u);
    // Every byte value from 0 to 255 occurs once, so a text translation or a stop at a zero byte
    // would show.
    for (std::size_t i = 0; i < blob.size(); ++i) EXPECT_EQ(blob[i], i);
    const vcl::TResource* empty = FindResource("TESTEMPTY", vcl::RT_RCDATA);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->Data.empty());
}

TEST(Resources, TextFormIsEmbeddedAsItsBinaryStream) {
    auto text = LoadResource("TESTFORM_TEXT", vcl::RT_RCDATA);
    auto form = LoadResource("TESTFORM", vcl::RT_RCDATA);
    std::string source(text.begin(), text.end());
    EXPECT_EQ(std::vector<std::uint8_t>(form.begin(), form.end()), vcl::ObjectTextToBinary(source));
    EXPECT_EQ(vcl::ObjectBinaryToText(form), source);
}

} // namespace
