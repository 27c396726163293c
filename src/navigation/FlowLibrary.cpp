/*
 * Reads the named step lists of the application from JSON and answers which steps belong to a
 * project type. LoadPackaged, Load and Parse form one path, and Parse fills a separate library
 * that replaces the caller's only when the whole file is good. Fallback builds a library without
 * any file. One table of names and members drives the reading, the search for unknown names and
 * the fallback.
 */
#include "navigation/FlowLibrary.h"

#include "navigation/UserFlow.h"
#include "platform/DataFolder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace VEXO::Navigation {

namespace {
struct ListSlot {
    const char* name;
    std::shared_ptr<UserFlow> FlowLibrary::*member;
};
// A name added here becomes required in the file and gets a fallback list; ForType needs its own
// case if a project type is to reach it.
constexpr ListSlot kLists[] = {
    {"creation", &FlowLibrary::creation},   {"short", &FlowLibrary::shortFlow},
    {"long", &FlowLibrary::longFlow},       {"free", &FlowLibrary::freeFlow},
    {"discover", &FlowLibrary::discoveryFlow}, {"explore", &FlowLibrary::exploreFlow},
};
} // namespace

QString FlowLibrary::PackagedPath()
{
    return Platform::DataFolder::PackagedDataPath() + QStringLiteral("/flows.json");
}

Result FlowLibrary::LoadPackaged(FlowLibrary& out) { return Load(PackagedPath(), out); }

Result FlowLibrary::Load(const QString& path, FlowLibrary& out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::Fail(QStringLiteral("ER_file_unreadable"), path + QStringLiteral(": ") + file.errorString());
    Result result = Parse(file.readAll(), out);
    // Parse knows nothing of the file, so the path is put in front of its message here.
    if (!result)
        result.detail = path + QStringLiteral(": ") + result.detail;
    return result;
}

Result FlowLibrary::Parse(const QByteArray& json, FlowLibrary& out)
{
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject())
        return Result::Fail(QStringLiteral("ER_file_unreadable"),
                            parse.error != QJsonParseError::NoError ? parse.errorString()
                                                                    : QStringLiteral("not an object"));
    const QJsonObject root = document.object();
    FlowLibrary read;
    // Problems are gathered instead of ending at the first, so one load reports them all.
    QStringList problems;
    for (const ListSlot& list : kLists) {
        const QString name = QString::fromLatin1(list.name);
        const QJsonValue value = root.value(name);
        // An absent key gives an undefined value, which is not an array, so it is reported here
        // too.
        if (!value.isArray() || value.toArray().isEmpty()) {
            problems << QStringLiteral("list \"%1\" missing or empty").arg(name);
            continue;
        }
        std::vector<Step> steps;
        for (const QJsonValue& entry : value.toArray()) {
            const auto step = StateManager::StepFromName(entry.toString());
            if (step)
                steps.push_back(*step);
            else
                problems << QStringLiteral("list \"%1\": unknown step %2")
                                .arg(name, QString::fromUtf8(QJsonDocument(QJsonArray{entry}).toJson(QJsonDocument::Compact)));
        }
        read.*list.member = std::make_shared<UserFlow>(std::move(steps));
    }
    // Catches misspelt names: "shrot" in place of "short" is reported both as a missing list and
    // as an unknown one.
    for (auto it = root.begin(); it != root.end(); ++it)
        if (std::none_of(std::begin(kLists), std::end(kLists),
                         [&](const ListSlot& l) { return it.key() == QLatin1String(l.name); }))
            problems << QStringLiteral("unknown list \"%1\"").arg(it.key());
    if (!problems.isEmpty())
        return Result::Fail(QStringLiteral("ER_file_unreadable"), problems.join(QStringLiteral("; ")));
    // Reached only without problems, so on failure `out` keeps what it held.
    out = std::move(read);
    return Result::Ok();
}

FlowLibrary FlowLibrary::Fallback()
{
    FlowLibrary library;
    library.creation = std::make_shared<UserFlow>(std::vector<Step>{Step::NEW_PROJECT});
    // Each list gets a UserFlow of its own, so no two members share an object.
    for (const ListSlot& list : kLists)
        if (list.member != &FlowLibrary::creation)
            library.*list.member = std::make_shared<UserFlow>(std::vector<Step>{Step::EDITION_PAGE});
    return library;
}

// The creation list belongs to no project type and is never returned here. NONE gives null, which
// callers must test.
std::shared_ptr<UserFlow> FlowLibrary::ForType(ProjectType type) const
{
    switch (type) {
    case ProjectType::SHORT: return shortFlow;
    case ProjectType::LONG: return longFlow;
    case ProjectType::FREE: return freeFlow;
    case ProjectType::DISCOVER: return discoveryFlow;
    case ProjectType::EXPLORE: return exploreFlow;
    case ProjectType::NONE: break;
    }
    return nullptr;
}

bool FlowLibrary::TypeListHolds(ProjectType type, Step step) const
{
    const auto flow = ForType(type);
    return flow && flow->Holds(step);
}

// Keeps the order and any repeats of `steps`. For a type without a list, all of them count as
// missing; an empty result means that the list holds each one.
QStringList FlowLibrary::MissingFromTypeList(ProjectType type, const std::vector<Step>& steps) const
{
    QStringList missing;
    for (Step step : steps)
        if (!TypeListHolds(type, step))
            missing << StateManager::StepName(step);
    return missing;
}

} // namespace VEXO::Navigation
