#include <gtest/gtest.h>

#include <map>
#include <string>

#include "girderdesk/commands/UiForm.h"
#include "girderdesk/window/Tools.h"
#include "girderdesk/window/tests/FakePrompter.h"

using namespace Girderdesk;

namespace {

std::string shown(const Item& item) { return item ? "\"" + *item + "\"" : "<no item>"; }

// The entries of two maps, name by name, each told where they differ.
template <class Map, class Compare>
void expectSameEntries(const char* kind, const Map& window, const Map& run, Compare compare)
{
    for (const auto& [name, value] : window) {
        const auto other = run.find(name);
        if (other == run.end())
            ADD_FAILURE() << kind << " " << name << " is the window's only";
        else
            compare(name, value, other->second);
    }
    for (const auto& entry : run)
        EXPECT_TRUE(window.count(entry.first)) << kind << " " << entry.first << " is the run command's only";
}

} // namespace

// The run command without a screen starts from the form that UI.ui draws,
// the window from the widgets built from it: the same texts, choices and
// table cells, also where a cell has no item, and the same labels that
// messages name.
TEST(InitialForm, TheWindowAndTheRunCommandStartFromOneForm)
{
    FakePrompter prompter;
    const Tools window(&prompter);
    const Form fromWindow = window.form();
    const Form fromUi = uiForm();
    const auto sameText = [](const std::string& name, const std::string& a, const std::string& b) {
        EXPECT_EQ(a, b) << name;
    };
    expectSameEntries("field", fromWindow.fields(), fromUi.fields(), sameText);
    expectSameEntries("label", fromWindow.labels(), fromUi.labels(), sameText);
    expectSameEntries("choice", fromWindow.choices(), fromUi.choices(),
                      [](const std::string& name, const FormChoice& a, const FormChoice& b) {
                          EXPECT_EQ(a.items, b.items) << name;
                          EXPECT_EQ(a.current, b.current) << name;
                      });
    expectSameEntries("table", fromWindow.tables(), fromUi.tables(),
                      [](const std::string& name, const FormTable& a, const FormTable& b) {
                          ASSERT_EQ(a.rowCount(), b.rowCount()) << name;
                          ASSERT_EQ(a.columnCount(), b.columnCount()) << name;
                          for (int r = 0; r < a.rowCount(); ++r)
                              EXPECT_EQ(shown(a.rowHeaders[r]), shown(b.rowHeaders[r])) << name << " row " << r;
                          for (int c = 0; c < a.columnCount(); ++c)
                              EXPECT_EQ(shown(a.columnHeaders[c]), shown(b.columnHeaders[c]))
                                  << name << " column " << c;
                          for (int r = 0; r < a.rowCount(); ++r)
                              for (int c = 0; c < a.columnCount(); ++c)
                                  EXPECT_EQ(shown(a.cell(r, c)), shown(b.cell(r, c))) << name << " " << r << "," << c;
                      });
    EXPECT_GE(fromUi.fields().size(), 31u);
    EXPECT_GE(fromUi.tables().size(), 11u);
}
