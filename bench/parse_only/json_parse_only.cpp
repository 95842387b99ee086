// json_parse_only RESOURCES RECORD_FILE: a process that only reads and parses the JSON documents a
// full-city cold start reads, and the saved record; the yardstick for timing the whole headless
// process from outside (farm-bench ... --vs 'json_parse_only ...').
#include <cstdio>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "bench/start_documents.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: json_parse_only RESOURCES RECORD_FILE\n", stderr);
    return 2;
  }
  std::vector<std::string> texts = StartDocumentTexts(argv[1]);
  std::ifstream record(argv[2], std::ios::binary);
  texts.emplace_back(std::istreambuf_iterator<char>(record), std::istreambuf_iterator<char>());
  std::size_t members = 0;
  for (const std::string& text : texts) members += nlohmann::json::parse(text).size();
  return members > 0 ? 0 : 1;
}
