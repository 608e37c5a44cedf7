#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "girderdesk/FormData.h"

// The single rows of the construction and operation tables, read cell by cell
// where the builders use them.
namespace Girderdesk {

class FormRow {
public:
    // cellNames gives every column its header text, for messages; a row
    // with fewer filled cells than headers fails on its first read.
    FormRow(const Rows& table, std::string tableName, std::vector<std::string> cellNames);

    // Cell number column (from 0) among the filled cells.
    double number(std::size_t column) const;
    // Sign and decimal digits only ("90.0" fails), within the int range.
    int whole(std::size_t column) const;

private:
    const std::string& cell(std::size_t column) const;
    std::string place(std::size_t column) const;

    const std::vector<std::string>* row;
    std::string tableName;
    std::vector<std::string> cellNames;
};

// Total storage days, storage stages, guardrail and pavement dead loads.
FormRow constructionRow(const UIdata& values);
// Rise, fall, settlement, span, live-load class, left and right guardrail widths.
FormRow operationRow(const UIdata& values);

} // namespace Girderdesk
