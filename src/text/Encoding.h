#pragma once
// Conversions at the edges of the program. Core text is GBK (code page 936) bytes; UTF-8 is
// used only to talk to SQLite, PCRE2, the terminal and the web.
#include <string>
#include <string_view>

namespace qiming {

// GBK -> UTF-8. Bytes that are not valid GBK become "?".
std::string gbkToUtf8(std::string_view gbk);

// UTF-8 -> GBK. A character GBK lacks, or a malformed byte, becomes "?"; never fails.
std::string utf8ToGbk(std::string_view utf8);

// Any iconv encoding -> GBK (for example "BIG5" or "UTF-8"); unconvertible input becomes "?".
std::string toGbk(std::string_view text, const char* fromEncoding);

// GBK -> any iconv encoding; unconvertible input becomes "?".
std::string fromGbk(std::string_view gbk, const char* toEncoding);

// True when the bytes are well-formed UTF-8.
bool isValidUtf8(std::string_view text);

}  // namespace qiming
