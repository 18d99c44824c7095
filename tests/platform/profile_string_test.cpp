/*
 * Exercises the private profile calls on a real INI file in a temporary directory. Tests usually
 * write a starting text with WriteFile, then check values through Get and, after writes, the exact
 * file contents through ReadFile. The last test rewrites the file without the profile calls and
 * expects the next read to see the change.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "platform/win/windows.h"
#include "tests/support/temp_dir.h"

namespace {

class ProfileStrings : public testing::Test {
 protected:
  void WriteFile(const std::string& text) { WriteWholeFile(path, text); }
  std::string ReadFile() { return ReadWholeFile(path); }
  std::string Get(const char* section, const char* key, const char* def = "", int size = 256) {
    // The filler makes bytes visible that the call counts but did not write. Cutting by the
    // returned length, not at the first zero, keeps the zeros inside key and section lists.
    std::string buffer(static_cast<std::size_t>(size), '#');
    int n = GetPrivateProfileString(section, key, def, buffer.data(), size, path.c_str());
    return buffer.substr(0, static_cast<std::size_t>(n));
  }
  // Declared first because members are initialised in this order, and dir and path are built from
  // it.
  TempDir temp;
  const std::string dir = temp.Dir();
  const std::string path = dir + "/test.ini";
};

TEST_F(ProfileStrings, ReadsValuesAsWindowsDoes) {
  WriteFile(
      "; leading comment\n"
      "[Servers]\r\n"
      "NewsServer = news.example.org  \r\n"
      "Quoted=\"  spaced  \"\r\n"
      "Single='x'\r\n"
      "Empty=\r\n"
      "Number= -42abc\r\n"
      "[ second ]\n"
      "key=v2\n"
      "no equals sign line\n");
  // Names match in any case, blanks around names and values are dropped, and one pair of quotes is
  // removed while the blanks inside stay. A key that is present but empty wins over the default,
  // and the default loses its trailing blanks.
  struct Case {
    const char* section;
    const char* key;
    const char* def;
    std::string expected;
  } cases[] = {
      {"Servers", "NewsServer", "", "news.example.org"},
      {"servers", "NEWSSERVER", "", "news.example.org"},
      {"Servers", "Quoted", "", "  spaced  "},
      {"Servers", "Single", "", "x"},
      {"Servers", "Empty", "dflt", ""},
      {"Servers", "Missing", "dflt  ", "dflt"},
      {"Missing", "NewsServer", nullptr, ""},
      {"Second", "KEY", "", "v2"},
  };
  for (const Case& c : cases) EXPECT_EQ(Get(c.section, c.key, c.def), c.expected) << c.section << "/" << c.key;
  // Reading stops at the first character after the digits. The result type is unsigned, so -42
  // comes back as 4294967254.
  EXPECT_EQ(GetPrivateProfileInt("Servers", "Number", 7, path.c_str()), static_cast<UINT>(-42));
  EXPECT_EQ(GetPrivateProfileInt("Servers", "NewsServer", 7, path.c_str()), 0u) << "a value without digits";
  // An empty value gives the default here, unlike the string call, which answers it with an empty
  // string.
  EXPECT_EQ(GetPrivateProfileInt("Servers", "Empty", 7, path.c_str()), 7u);
  EXPECT_EQ(GetPrivateProfileInt("Servers", "Missing", 7, path.c_str()), 7u);
}

TEST_F(ProfileStrings, ListsKeysAndSectionsAndRespectsTheBufferSize) {
  WriteFile("[A]\nb=1\nalpha=2\nc=3\n[B]\n");
  // Each name ends in a zero, so the list takes 2 + 6 + 2 = 10 bytes. The explicit length is
  // needed because the literal contains zeros.
  EXPECT_EQ(Get("a", nullptr), std::string("b\0alpha\0c\0", 10));
  EXPECT_EQ(Get(nullptr, nullptr), std::string("A\0B\0", 4));
  // A list that does not fit: the last name is cut and ends in two zeros; size - 2 is answered.
  EXPECT_EQ(Get("A", nullptr, "", 6), std::string("b\0al", 4));
  EXPECT_EQ(Get("A", "alpha", "", 1), "");
  char small[4];
  // Four bytes hold three characters and the terminator, which is not counted in the result.
  EXPECT_EQ(GetPrivateProfileString("A", "missing", "abcdef", small, 4, path.c_str()), 3);
  EXPECT_STREQ(small, "abc");
  char none[2] = {'x', 'x'};
  // An empty list still writes both closing zeros.
  EXPECT_EQ(GetPrivateProfileString("Z", nullptr, "", none, 2, path.c_str()), 0);
  EXPECT_EQ(none[0], 0);
  EXPECT_EQ(none[1], 0);
}

TEST_F(ProfileStrings, WritesKeepCommentsOrderAndPermissions) {
  WriteFile("; keep me\n[One]\nx=1\n; inner\ny=2\n\n[Two]\nz=3\n");
  // Set before the writes, so the check at the end shows that they kept the mode.
  chmod(path.c_str(), 0600);
  const char* p = path.c_str();
  EXPECT_TRUE(WritePrivateProfileString("one", "X", "10", p));   // replaces in place
  EXPECT_TRUE(WritePrivateProfileString("One", "w", "new", p));  // appended to its section
  EXPECT_TRUE(WritePrivateProfileString("Two", "z", nullptr, p));  // deletes the key
  EXPECT_TRUE(WritePrivateProfileString("Three", "k", "v", p));    // a new section at the end
  // Writing turns the LF line ends into CR LF. The new key goes after y=2, ahead of the blank line
  // that closes the section.
  EXPECT_EQ(ReadFile(), "; keep me\r\n[One]\r\nx=10\r\n; inner\r\ny=2\r\nw=new\r\n\r\n[Two]\r\n\r\n[Three]\r\nk=v\r\n");
  EXPECT_EQ(Get("ONE", "w"), "new");
  EXPECT_TRUE(WritePrivateProfileString("one", nullptr, nullptr, p));  // deletes the section
  // The section's inner comment and blank line go with it; the comment above its header stays.
  EXPECT_EQ(ReadFile(), "; keep me\r\n[Two]\r\n\r\n[Three]\r\nk=v\r\n");
  struct stat st {};
  ASSERT_EQ(stat(p, &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, p)) << "the flush request";
}

TEST_F(ProfileStrings, WriteCreatesTheFileAndRefusesWhatWouldBreakIt) {
  EXPECT_TRUE(WritePrivateProfileString("S", "k", "v", path.c_str()));
  EXPECT_EQ(ReadFile(), "[S]\r\nk=v\r\n");
  // Each refused call has a character that would read back as structure: a line break, an equals
  // sign in the key, or a bracket in the section name.
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "two\r\nlines", path.c_str()));
  EXPECT_FALSE(WritePrivateProfileString("S", "a=b", "v", path.c_str()));
  EXPECT_FALSE(WritePrivateProfileString("S]", "k", "v", path.c_str()));
  EXPECT_EQ(Get("S", "k"), "v");
  // A missing directory is not created.
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", (dir + "/missing/dir.ini").c_str()));
}

TEST_F(ProfileStrings, SeesChangesMadeByOthersToTheFile) {
  WriteFile("[S]\nk=old\n");
  EXPECT_EQ(Get("S", "k"), "old");
  WriteFile("[S]\nk=newer value\n");
  EXPECT_EQ(Get("S", "k"), "newer value");
}

}  // namespace
