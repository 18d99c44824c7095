/*
 * Reads a PDF with regular expressions instead of a full parser. The constructor splits the file
 * into numbered objects, inflates their streams, and collects the page object numbers from the
 * /Kids lists. PageText then merges the ToUnicode maps of the fonts through ReadCMap, finds the
 * hex strings shown in the page's content stream, and turns their codes into UTF-8. A file that
 * cannot be opened or has no pages leaves a message in error_, so callers check ok() first.
 */
#include "tests/platform/pdf_text.h"

#include <QByteArray>
#include <QFile>

#include <regex>

namespace {

std::string Inflate(const std::string& data) {
  // qUncompress wants the expected length in front; a generous one lets it grow as it needs.
  QByteArray input(4, '\0');
  // The four bytes hold the length with the highest byte first: 100 bytes of data give 3024,
  // stored as 00 00 0B D0.
  quint32 guess = static_cast<quint32>(data.size()) * 20 + 1024;
  input[0] = static_cast<char>(guess >> 24);
  input[1] = static_cast<char>(guess >> 16);
  input[2] = static_cast<char>(guess >> 8);
  input[3] = static_cast<char>(guess);
  input.append(data.data(), static_cast<qsizetype>(data.size()));
  QByteArray out = qUncompress(input);
  // qUncompress returns an empty array for data it cannot inflate, so the result is then an empty
  // string.
  return std::string(out.constData(), static_cast<std::size_t>(out.size()));
}

// Code -> text pairs of a ToUnicode CMap (bfchar and bfrange forms).
std::map<unsigned, std::u32string> ReadCMap(const std::string& cmap) {
  std::map<unsigned, std::u32string> map;
  auto hex = [](const std::string& h) { return static_cast<unsigned>(std::stoul(h, nullptr, 16)); };
  auto utf16 = [&](const std::string& h) {
    std::u32string s;
    // Takes four hex digits per character, so "00660069" becomes "fi". This lets one code stand
    // for several letters, as with a ligature.
    for (std::size_t i = 0; i + 4 <= h.size(); i += 4) s += static_cast<char32_t>(hex(h.substr(i, 4)));
    return s;
  };
  std::regex chars(R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>)");
  // Group 4 is a single start value and group 5 a bracketed list; exactly one of them matches.
  std::regex range(R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*(<([0-9A-Fa-f]+)>|\[([^\]]*)\]))");
  std::size_t at = 0;
  while ((at = cmap.find("begin", at)) != std::string::npos) {
    // Starts after the word "begin" and stops at the next "end". Blocks of other kinds are passed
    // over the same way.
    std::size_t end = cmap.find("end", at + 5);
    bool isRange = cmap.compare(at, 12, "beginbfrange") == 0, isChar = cmap.compare(at, 11, "beginbfchar") == 0;
    std::string block = cmap.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? cmap.size() : end + 3;
    if (isChar) {
      for (std::sregex_iterator it(block.begin(), block.end(), chars), last; it != last; ++it) map[hex((*it)[1])] = utf16((*it)[2]);
    } else if (isRange) {
      for (std::sregex_iterator it(block.begin(), block.end(), range), last; it != last; ++it) {
        unsigned lo = hex((*it)[1]), hi = hex((*it)[2]);
        if ((*it)[4].matched) {
          std::u32string first = utf16((*it)[4]);
          // <0003> <0005> <0041> maps 3 to A, 4 to B and 5 to C.
          for (unsigned c = lo; c <= hi && !first.empty(); ++c) map[c] = std::u32string(1, first[0] + (c - lo));
        } else {
          std::string list = (*it)[5];
          std::regex item(R"(<([0-9A-Fa-f]+)>)");
          unsigned c = lo;
          // The list gives one text per code, counted up from lo; it stops at whichever runs out
          // first, the list or the range.
          for (std::sregex_iterator i(list.begin(), list.end(), item), e; i != e && c <= hi; ++i, ++c) map[c] = utf16((*i)[1]);
        }
      }
    }
  }
  return map;
}

// Picks the byte count by the size of the character: U+00E9 becomes C3 A9, and U+20AC becomes E2
// 82 AC.
std::string Utf8(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

PdfText::PdfText(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) {
    error_ = "cannot open " + path;
    return;
  }
  QByteArray all = file.readAll();
  std::string data(all.constData(), static_cast<std::size_t>(all.size()));
  std::regex header(R"((\d+) 0 obj)");
  for (std::sregex_iterator it(data.begin(), data.end(), header), last; it != last; ++it) {
    std::size_t start = static_cast<std::size_t>(it->position() + it->length());
    std::size_t end = data.find("endobj", start);
    if (end == std::string::npos) break;
    std::string body = data.substr(start, end - start);
    Object object;
    std::size_t stream = body.find("stream");
    // Without a stream the position is npos, and the whole body becomes the dictionary.
    object.dict = body.substr(0, stream);
    if (stream != std::string::npos) {
      std::size_t begin = stream + 6;
      // The line end after the keyword, CR LF or LF, is not part of the data; left in, it would
      // stand before the zlib header and inflating would fail.
      if (body[begin] == '\r') ++begin;
      if (body[begin] == '\n') ++begin;
      // Searches from the back, so the same word inside the data does not cut the stream short.
      std::size_t stop = body.rfind("endstream");
      std::string raw = body.substr(begin, stop - begin);
      object.stream = object.dict.find("/FlateDecode") != std::string::npos ? Inflate(raw) : raw;
    }
    // If a number occurs again later in the file, the later object replaces the earlier one.
    objects_[std::stoi((*it)[1])] = std::move(object);
  }
  // Runs only after all objects are stored. A list such as "[3 0 R 5 0 R" adds 3 and then 5, so
  // pages_ keeps the order of /Kids.
  for (const auto& [number, object] : objects_) {
    if (object.dict.find("/Type /Pages") == std::string::npos) continue;
    std::size_t kids = object.dict.find("/Kids");
    std::string list = object.dict.substr(kids, object.dict.find(']', kids) - kids);
    std::regex ref(R"((\d+) 0 R)");
    for (std::sregex_iterator i(list.begin(), list.end(), ref), e; i != e; ++i) pages_.push_back(std::stoi((*i)[1]));
  }
  if (pages_.empty()) error_ = "no pages in " + path;
}

const PdfText::Object* PdfText::Find(int number) const {
  auto it = objects_.find(number);
  return it == objects_.end() ? nullptr : &it->second;
}

// Follows an entry such as "/ToUnicode 12 0 R" to object 12. The result is null if the entry or
// the object is absent. The key becomes part of a regular expression, so it must hold no special
// characters.
const PdfText::Object* PdfText::Ref(const std::string& dict, const std::string& key) const {
  std::smatch m;
  std::regex ref(key + R"(\s+(\d+) 0 R)");
  return std::regex_search(dict, m, ref) ? Find(std::stoi(m[1])) : nullptr;
}

std::string PdfText::PageText(int index) const {
  if (index < 0 || index >= PageCount()) return "";
  const Object* page = Find(pages_[static_cast<std::size_t>(index)]);
  if (!page) return "";
  // Every font of the file lends its map: the test files use one face.
  std::map<unsigned, std::u32string> codes;
  for (const auto& [number, object] : objects_) {
    if (object.dict.find("/ToUnicode") == std::string::npos) continue;
    if (const Object* cmap = Ref(object.dict, "/ToUnicode"))
      for (auto& [code, text] : ReadCMap(cmap->stream)) codes[code] = text;
  }
  std::string content;
  std::regex contents(R"(/Contents\s+(\d+) 0 R)");
  std::smatch m;
  if (std::regex_search(page->dict, m, contents))
    if (const Object* c = Find(std::stoi(m[1]))) content = c->stream;
  std::string text;
  // Matches "<0024> Tj" in group 1 and "[<0024> -20 <0025>] TJ" in group 2.
  std::regex shown(R"(<([0-9A-Fa-f]*)>\s*Tj|\[([^\]]*)\]\s*TJ)");
  for (std::sregex_iterator it(content.begin(), content.end(), shown), last; it != last; ++it) {
    std::string hexes = (*it)[1].matched ? std::string((*it)[1]) : std::string((*it)[2]);
    std::u32string run;
    std::regex part(R"(<([0-9A-Fa-f]+)>)");
    std::vector<std::string> pieces;
    if ((*it)[1].matched) {
      pieces.push_back(hexes);
    } else {
      // Picks out only the hex strings, which drops the spacing numbers between them.
      for (std::sregex_iterator p(hexes.begin(), hexes.end(), part), e; p != e; ++p) pieces.push_back((*p)[1]);
    }
    for (const std::string& h : pieces)
      for (std::size_t i = 0; i + 4 <= h.size(); i += 4) {
        // Codes are four hex digits wide, so <00240025> holds 0x24 and 0x25. A code without a map
        // entry adds no text.
        auto code = static_cast<unsigned>(std::stoul(h.substr(i, 4), nullptr, 16));
        auto found = codes.find(code);
        if (found != codes.end()) run += found->second;
      }
    text += Utf8(run);
  }
  // Glyphs come one show operation each; blanks may come back as other white space.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return text;
}
