/*
 * Checks the step lists that lead a user through a project, and the parser that reads them. The
 * packaged lists are first compared, step by step, with the expected order for each project type.
 * Stored steps are then sent through ProjectManager::RemapStoredStep, and what comes back must lie
 * in the list of the same type. Last, the parser gets JSON texts that are wrong in one way at a
 * time and has to refuse them with a reason. Each test fills a FlowLibrary of its own, so the
 * tests can run in any order.
 */
#include "core/ProjectManager.h"
#include "navigation/FlowLibrary.h"
#include "navigation/UserFlow.h"

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Navigation;
using Step = StateManager::ProjectCreationStep;
using ProjectType = Serialization::ProjectData::ProjectType;
using Format = Serialization::ProjectData::Format;

namespace {

TEST(FlowLibrary, PackagedListsLoadAsDesigned)
{
    FlowLibrary flows;
    const Result loaded = FlowLibrary::LoadPackaged(flows);
    ASSERT_TRUE(loaded) << loaded.detail.toStdString();
    EXPECT_EQ(flows.creation->flow, (std::vector<Step>{Step::NEW_PROJECT, Step::TYPE_OF_PROJECT}));
    struct Case { ProjectType type; std::vector<Step> steps; };
    const Case cases[] = {
        {ProjectType::SHORT, {Step::SHORT_FORMAT, Step::CHARACTERS_CREATION, Step::VALIDATION, Step::EDITION_PAGE}},
        {ProjectType::LONG,
         {Step::GUIDANCE, Step::ANY_FORMAT, Step::CHARACTERS_CREATION, Step::SCRIPTING, Step::COMPOSING,
          Step::VALIDATION, Step::EDITION_PROJECT, Step::EDITION_PAGE}},
        {ProjectType::FREE, {Step::FREE_MODE_SETTINGS, Step::VALIDATION, Step::EDITION_PROJECT, Step::EDITION_PAGE}},
        // Last, so the flow still ends its way forward in page editing; a discover project that
        // left the page for the project view resumes there, and its type has no remap.
        {ProjectType::DISCOVER, {Step::SHORT_FORMAT, Step::VALIDATION, Step::EDITION_PAGE, Step::EDITION_PROJECT}},
        {ProjectType::EXPLORE,
         {Step::LONG_FORMAT, Step::COMPOSING, Step::VALIDATION, Step::EDITION_PROJECT, Step::EDITION_PAGE}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(flows.ForType(c.type)) << int(c.type);
        EXPECT_EQ(flows.ForType(c.type)->flow, c.steps) << int(c.type);
        EXPECT_FALSE(flows.TypeListHolds(c.type, Step::NEW_CHARACTER)) << "reached out of flow only";
    }
    // NONE has no list and gives a null pointer, so a caller has to test the result before it
    // reads the flow.
    EXPECT_EQ(flows.ForType(ProjectType::NONE), nullptr);
}

// Whatever step a project stored (one of its type's list, or either editing step, which page
// selection and the editor's home button reach), the project store's own remap resumes it at a
// step of that list, for every format and in both layouts.
TEST(FlowLibrary, EveryStoredStepRemapLandsInItsTypesList)
{
    FlowLibrary flows;
    ASSERT_TRUE(FlowLibrary::LoadPackaged(flows));
    for (const ProjectType type : {ProjectType::SHORT, ProjectType::LONG, ProjectType::FREE, ProjectType::DISCOVER,
                                   ProjectType::EXPLORE}) {
        ASSERT_TRUE(flows.ForType(type)) << int(type);
        std::vector<Step> stored = flows.ForType(type)->flow;
        // Steps may now be in the vector twice, which does no harm because the check is about
        // membership. SHORT gets six entries: its own four, EDITION_PAGE again, and
        // EDITION_PROJECT, which its list lacks and which the remap must therefore turn into
        // another step.
        stored.insert(stored.end(), {Step::EDITION_PROJECT, Step::EDITION_PAGE});
        // Counts the formats by number from 0, so PORTRAIT has to stay the highest value for the
        // loop to reach every format.
        for (int format = 0; format <= int(Format::PORTRAIT); ++format)
            for (const bool phone : {false, true}) {
                std::vector<Step> resumed;
                for (const Step s : stored)
                    resumed.push_back(Step(ProjectManager::RemapStoredStep(type, Format(format), int(s), phone)));
                EXPECT_TRUE(flows.MissingFromTypeList(type, resumed).isEmpty())
                    << "type " << int(type) << " format " << format << (phone ? " phone" : "") << ": "
                    << flows.MissingFromTypeList(type, resumed).join(", ").toStdString();
            }
    }
    // Shows that the check above is able to fail: neither step is in the short list, and both come
    // back by name in the order they were given.
    EXPECT_EQ(flows.MissingFromTypeList(ProjectType::SHORT, {Step::EDITION_PROJECT, Step::GUIDANCE}),
              (QStringList{"EDITION_PROJECT", "GUIDANCE"}));
}

TEST(FlowLibrary, BadFilesAreRefusedWithTheReason)
{
    // Has no braces and no "explore" list, so that each case below can add its own ending and
    // close the object itself.
    const QByteArray good = R"("creation": ["NEW_PROJECT"], "short": ["EDITION_PAGE"], "long": ["EDITION_PAGE"],
        "free": ["EDITION_PAGE"], "discover": ["EDITION_PAGE"])";
    struct Case { const char* name; QByteArray json; const char* reason; };
    const Case cases[] = {
        {"malformed", "{\"creation\": [", ""},
        {"not an object", "[]", "not an object"},
        {"a list missing", "{" + good + "}", "\"explore\" missing"},
        {"an empty list", "{" + good + ", \"explore\": []}", "\"explore\" missing or empty"},
        {"an unknown step", "{" + good + ", \"explore\": [\"EDITION_PAGE\", \"EDITING\"]}", "unknown step [\"EDITING\"]"},
        {"a step that is no text", "{" + good + ", \"explore\": [11]}", "unknown step [11]"},
        {"an unknown list", "{" + good + ", \"explore\": [\"EDITION_PAGE\"], \"phone\": []}", "unknown list \"phone\""},
    };
    for (const Case& c : cases) {
        FlowLibrary flows;
        const Result result = FlowLibrary::Parse(c.json, flows);
        EXPECT_FALSE(result) << c.name;
        EXPECT_EQ(result.key, QStringLiteral("ER_file_unreadable")) << c.name;
        EXPECT_TRUE(result.detail.contains(QString::fromUtf8(c.reason))) << c.name << ": " << result.detail.toStdString();
        // The creation list in these texts is valid and comes first, so a parser that filled its
        // output while reading would have set it before it met the error.
        EXPECT_EQ(flows.creation, nullptr) << c.name << ": nothing taken from a bad file";
    }
    // The same text with a proper "explore" list is accepted, which proves that the refusals above
    // come from the one change made in each case.
    FlowLibrary flows;
    EXPECT_TRUE(FlowLibrary::Parse("{" + good + ", \"explore\": [\"EDITION_PAGE\"]}", flows));
    EXPECT_FALSE(FlowLibrary::Load(QStringLiteral("/nonexistent/flows.json"), flows));
}

} // namespace
