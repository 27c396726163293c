#include "core/Hold.h"

#include <gtest/gtest.h>

#include <vector>

namespace VEXO {
namespace {

// Each owner takes and releases its own key: the facility is free only with no key held, and
// its change is told once per change, never for a step that changes nothing.
TEST(HoldTest, FreeOnlyWhenNoOwnerHoldsIt)
{
    std::vector<bool> told;
    Hold hold([&](bool held) { told.push_back(held); });
    std::vector<bool> raised;
    auto s = hold.OnChanged.Subscribe([&](bool held) { raised.push_back(held); });

    struct Step {
        bool take;
        const char* key;
        bool held;
    };
    const Step steps[] = {
        {true, "text", true},       {true, "text", true},    // taking twice holds once
        {true, "handles", true},    {false, "text", true},   // one owner letting go frees nothing
        {false, "text", true},      {false, "hint", true},   // releasing what is not held does nothing
        {false, "handles", false},  {false, "handles", false},
    };
    for (const Step& st : steps) {
        st.take ? hold.Take(QString::fromLatin1(st.key)) : hold.Release(QString::fromLatin1(st.key));
        EXPECT_EQ(hold.IsHeld(), st.held) << (st.take ? "take " : "release ") << st.key;
    }
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_EQ(raised, told);
}

} // namespace
} // namespace VEXO
