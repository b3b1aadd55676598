#pragma once

// The report read back with poppler-utils (pdfinfo, pdftotext; installed by
// tools/install-deps), and the study of the same inputs computed here to
// compare with.

#include "CommandRun.h"
#include "SilentMessages.h"
#include "TempFolder.h"

#include "settings/StudyInputKey.h"
#include "study/FieldStrengthTable.h"
#include "study/LevelTable.h"
#include "study/Ranges.h"
#include "study/StudyParameters.h"
#include "study/StudyTables.h"
#include "study/TextGrid.h"
#include "study/TextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fsi::test {

// The output of a poppler tool; the test fails when the tool does not run.
inline std::string Tool(const std::string& command)
{
    std::string text;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return text;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    const int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << command << " (poppler-utils: tools/install-deps)";
    return text;
}

inline std::string Quoted(const std::filesystem::path& file) { return "'" + file.string() + "'"; }

inline int PageCount(const std::filesystem::path& pdf)
{
    const std::string info = Tool("pdfinfo " + Quoted(pdf));
    const auto at = info.find("Pages:");
    if (at == std::string::npos) return -1;
    return std::stoi(info.substr(at + 6));
}

inline std::string PageText(const std::filesystem::path& pdf, int page)
{
    const std::string p = std::to_string(page);
    return Tool("pdftotext -layout -enc UTF-8 -f " + p + " -l " + p + " " + Quoted(pdf) + " -");
}

// A page's text in reading order with every run of blanks and line ends as
// one blank: a wrapped sentence reads as one.
inline std::string FlatText(const std::filesystem::path& pdf, int page)
{
    const std::string p = std::to_string(page);
    const std::string raw = Tool("pdftotext -enc UTF-8 -f " + p + " -l " + p + " " + Quoted(pdf) + " -");
    std::string flat;
    for (const char c : raw) {
        const bool blank = c == ' ' || c == '\n' || c == '\f' || c == '\t';
        if (!blank)
            flat += c;
        else if (!flat.empty() && flat.back() != ' ')
            flat += ' ';
    }
    return flat;
}

inline std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Whether some line of `text` holds these words one after the other.
inline bool HasWordsInALine(const std::string& text, const std::vector<std::string>& words)
{
    for (const auto& line : Lines(text)) {
        const auto w = Words(line);
        if (std::search(w.begin(), w.end(), words.begin(), words.end()) != w.end()) return true;
    }
    return false;
}

// The text of the pages from `first` to the last.
inline std::string PagesText(const std::filesystem::path& pdf, int first)
{
    std::string all;
    for (int page = first; page <= PageCount(pdf); ++page) all += PageText(pdf, page);
    return all;
}

// The study of the same inputs, computed here to compare with.
struct Expected {
    StudyParameters params;
    MemoryTextGrid levels{kLevelCols, kLevelInitialRows};
    MemoryTextGrid table{kFieldStrengthCols, kFieldStrengthRows};
    StudyRanges ranges;

    explicit Expected(const std::vector<std::string>& assignments)
    {
        FormState form;
        for (const auto& a : assignments) ApplyStudyAssignment(form, a);
        params.entries = form.study;
        SilentMessages messages;
        MemoryLabel label;
        InitLevelGrid(levels);
        InitFieldStrengthGrid(table);
        ComputeStudyTables(params, messages, label, levels, table);
        ranges = ComputeRanges(params);
    }
};

class StudyReportPdf : public TempFolder {};

}  // namespace fsi::test
