/*
 * Runs lists of moves on a UserFlow and checks, after each move, the current step, the zero-based
 * cursor and whether the flow is on a step outside its list. Each case starts with a new flow and
 * its moves build on one another, so a row's expected values depend on the rows before it. The
 * empty flow is tested apart, because there the result is a default step and a logged error.
 */
#include "navigation/UserFlow.h"

#include "core/Log.h"
#include "support/LogCapture.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

using namespace VEXO;
using namespace VEXO::Navigation;
using Step = StateManager::ProjectCreationStep;

namespace {

enum class Op { Next, Previous, GoTo, Init };
// Rows that leave out outOfFlow expect false, so a plain row after a jump also checks that the
// jump is over.
struct Move {
    Op op;
    Step argument = Step::NEW_PROJECT; // GoTo target
    Step expected = Step::NEW_PROJECT; // current step after the move
    int cursor = 0;                    // cursor after the move
    bool outOfFlow = false;
};

// GoTo and Init are followed by a read of the current step, so that each move yields a step to
// compare. The argument counts for GoTo alone.
Step Apply(UserFlow& flow, const Move& m)
{
    switch (m.op) {
    case Op::Next: return flow.Next();
    case Op::Previous: return flow.Previous();
    case Op::GoTo: flow.GoTo(m.argument); return flow.GetCurrentStep();
    case Op::Init: flow.Init(0); return flow.GetCurrentStep();
    }
    return Step::NEW_PROJECT;
}

TEST(UserFlow, CursorMovesByTheRules)
{
    struct Case {
        const char* name;
        std::vector<Step> list;
        std::vector<Move> moves;
    };
    const std::vector<Step> shortList = {Step::SHORT_FORMAT, Step::CHARACTERS_CREATION, Step::VALIDATION,
                                         Step::EDITION_PAGE};
    // In the repeated case the cursor is at 2, on VALIDATION already, and GoTo(VALIDATION) still
    // moves it to 0. In the jump cases the cursor stays 1 while NEW_CHARACTER is current, so next
    // gives entry 2 and previous gives entry 1 again.
    const Case cases[] = {
        {"next stops on the last step",
         shortList,
         {{Op::Next, {}, Step::CHARACTERS_CREATION, 1}, {Op::Next, {}, Step::VALIDATION, 2},
          {Op::Next, {}, Step::EDITION_PAGE, 3}, {Op::Next, {}, Step::EDITION_PAGE, 3}}},
        {"previous stops on the first step",
         shortList,
         {{Op::Next, {}, Step::CHARACTERS_CREATION, 1}, {Op::Previous, {}, Step::SHORT_FORMAT, 0},
          {Op::Previous, {}, Step::SHORT_FORMAT, 0}}},
        {"a jump out of the list, then previous returns where the flow was",
         shortList,
         {{Op::Next, {}, Step::CHARACTERS_CREATION, 1},
          {Op::GoTo, Step::NEW_CHARACTER, Step::NEW_CHARACTER, 1, true},
          {Op::Previous, {}, Step::CHARACTERS_CREATION, 1}}},
        {"a jump out of the list, then next goes on from the position before it",
         shortList,
         {{Op::Next, {}, Step::CHARACTERS_CREATION, 1},
          {Op::GoTo, Step::NEW_CHARACTER, Step::NEW_CHARACTER, 1, true},
          {Op::Next, {}, Step::VALIDATION, 2}}},
        {"goto a listed step moves the cursor there",
         shortList,
         {{Op::GoTo, Step::EDITION_PAGE, Step::EDITION_PAGE, 3}, {Op::Previous, {}, Step::VALIDATION, 2}}},
        {"goto a repeated step takes the first occurrence",
         {Step::VALIDATION, Step::EDITION_PAGE, Step::VALIDATION},
         {{Op::Next, {}, Step::EDITION_PAGE, 1}, {Op::Next, {}, Step::VALIDATION, 2},
          {Op::GoTo, Step::VALIDATION, Step::VALIDATION, 0}}},
        {"init resets the cursor and the jump",
         shortList,
         {{Op::Next, {}, Step::CHARACTERS_CREATION, 1},
          {Op::GoTo, Step::GUIDANCE, Step::GUIDANCE, 1, true},
          {Op::Init, {}, Step::SHORT_FORMAT, 0}}},
    };
    for (const Case& c : cases) {
        UserFlow flow(c.list);
        int index = 0;
        for (const Move& m : c.moves) {
            // The move has to run before the cursor and the flag are read.
            const Step got = Apply(flow, m);
            EXPECT_EQ(got, m.expected) << c.name << ", move " << index;
            EXPECT_EQ(flow.CurrentStepId(), m.cursor) << c.name << ", move " << index;
            EXPECT_EQ(flow.IsOutOfFlow(), m.outOfFlow) << c.name << ", move " << index;
            ++index;
        }
    }
}

TEST(UserFlow, EmptyFlowLogsAndNeverReadsOutsideTheList)
{
    Testing::LogCapture log;
    UserFlow flow;
    EXPECT_EQ(flow.GetCurrentStep(), Step::NEW_PROJECT);
    EXPECT_EQ(flow.Next(), Step::NEW_PROJECT);
    const QStringList errors = log.Lines(Log::Level::Error);
    // Stops the test here, since first() must not be called on an empty list.
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_EQ(errors.first(),
              QStringLiteral("Out of bounds. Your flow is empty, or you are trying to reach an undefined step."));
}

} // namespace
