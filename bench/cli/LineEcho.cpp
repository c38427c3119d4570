// The limit of a line-at-a-time command: reads standard input and writes every line back, with
// the I/O of qiming-cli (64 KB blocks read with fread and split at LF, a trailing CR dropped, one
// fwrite a line into a 64 KB output buffer) and nothing else.
//   bench-line-echo < INPUT > OUTPUT
// With --start it exits at once: the minimal C++ process of the start-up figure.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--start") == 0) return 0;
  static char outBuffer[1 << 16];
  std::setvbuf(stdout, outBuffer, _IOFBF, sizeof outBuffer);
  std::string buffer(64u << 10, '\0');
  size_t start = 0, filled = 0;
  bool atEnd = false;
  std::string line;
  for (;;) {
    const char* end =
        static_cast<const char*>(std::memchr(buffer.data() + start, '\n', filled - start));
    std::string_view text;
    if (end) {
      text =
          std::string_view(buffer.data() + start, static_cast<size_t>(end - buffer.data()) - start);
      start = static_cast<size_t>(end - buffer.data()) + 1;
    } else if (atEnd) {
      if (start == filled) break;
      text = std::string_view(buffer.data() + start, filled - start);
      start = filled;
    } else {
      std::memmove(buffer.data(), buffer.data() + start, filled - start);
      filled -= start;
      start = 0;
      if (filled == buffer.size()) buffer.resize(buffer.size() * 2);
      size_t n = std::fread(buffer.data() + filled, 1, buffer.size() - filled, stdin);
      filled += n;
      atEnd = n == 0;
      continue;
    }
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    line.assign(text);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  std::fflush(stdout);
  return 0;
}
