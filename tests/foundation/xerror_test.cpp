/*
 * Tests the error type that carries a packed source location, a message id and a text. The text is
 * chosen on construction: a ready text if one is given, otherwise one found by id, with the
 * location added to the internal and unknown errors. Cloning and rethrowing must keep these
 * values.
 */
#include "foundation/xerror.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

#include "platform/win/resource_registry.h"

namespace {

constexpr int kTestText = 30101;  // an id no resource file of the program uses
KOLVI_STRING_TABLE(kXErrorTestStrings, {kTestText, "Disk is full"})

TEST(XErrorTest, LocationFieldsAndText) {
  constexpr std::uint32_t code = MakeLocation(16, 23, 353);
  EXPECT_EQ(LocationProduct(code), 16u);
  EXPECT_EQ(LocationModule(code), 23u);
  EXPECT_EQ(LocationLine(code), 353u);

  struct Case {
    std::uint32_t code;
    const char* text;
  } cases[] = {
      {code, "[016.023.00353]"},
      {0xFFFFFFFFu, "[255.511.32767]"},
      {0, "[000.000.00000]"},
  };
  for (const auto& c : cases) {
    char buffer[kLocationTextSize];
    FormatLocation(c.code, buffer);
    EXPECT_STREQ(buffer, c.text);
  }
}

TEST(XErrorTest, MessageTexts) {
  struct Case {
    int id;
    const char* text;
  } cases[] = {
      {-1, "Internal error [016.023.00353]"},
      {-2, "Internal error [016.023.00353]"},
      {kTestText, "Disk is full"},            // a resource text never gets the location
      {30102, "Unknown error [016.023.00353]"},  // no text for the id
  };
  for (const auto& c : cases) {
    XError error(kLocSettingIdRange, c.id);
    EXPECT_STREQ(error.what(), c.text) << c.id;
    EXPECT_EQ(error.MessageId(), static_cast<std::int16_t>(c.id));
    EXPECT_EQ(error.Location(), kLocSettingIdRange);
  }
  // A ready text replaces the internal error text, but the id stays -1.
  XError ready(kLocIniWrite, -1, "Unable to write");
  EXPECT_STREQ(ready.what(), "Unable to write");
  EXPECT_EQ(ready.MessageId(), -1);
}

TEST(XErrorTest, CloneAndThrowKeepEverything) {
  XError original(kLocIniOpen, kTestText);
  std::unique_ptr<TXOwl> copy = original.Clone();
  try {
    // Called through the base class, Throw must still throw an XError, or the handler below would
    // not catch it.
    copy->Throw();
    FAIL() << "Throw returned";
  } catch (const XError& e) {
    EXPECT_STREQ(e.what(), "Disk is full");
    EXPECT_EQ(e.Location(), kLocIniOpen);
    EXPECT_EQ(e.MessageId(), kTestText);
    EXPECT_EQ(e.ResId(), 0u);
  }
}

}  // namespace
