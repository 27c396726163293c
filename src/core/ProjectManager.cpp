/*
 * Carries a project through its life: pending in memory, created on disk, opened, edited, saved,
 * closed and deleted. CreateNewProject leaves a titled project with a drawn id in
 * `temporaryProject`; choosing a type then leads to CreateProject, which writes the folder and
 * hands over to OpenProject, where it becomes `activeProject`. Paths are built from the active
 * profile and the project's id. Page edits change memory only and reach the disk in SavePages,
 * which also settles the lists of removed and unreadable pages. Deletion and character conversion
 * run as coroutines started through `tasks`.
 */
#include "core/ProjectManager.h"

#include "core/CharacterManager.h"
#include "core/GameManager.h"
#include "core/Log.h"
#include "core/NameValidator.h"
#include "core/PageFiles.h"
#include "core/UserManager.h"
#include "core/serialization/SerialisationManager.h"
#include "platform/Analytics.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>

#include <algorithm>

namespace VEXO::Navigation {

using Serialization::SerialisationManager;
using Utilities::PageFiles;

namespace {

// The step numbers stored in `creationStepState`.
enum Step {
    // These values are kept in saved projects, so renumbering one would make existing projects
    // reopen at a different step.
    NEW_PROJECT = 0,
    COMPOSING = 6,
    LONG_FORMAT = 8,
    EDITION_PROJECT = 10,
    EDITION_PAGE = 11,
    ANY_FORMAT = 13,
};

// A drawn id clashes with an existing folder about once in sixteen million draws per project;
// a few redraws make a clash vanishingly rare without looping forever on a broken folder.
constexpr int MaxIdDraws = 32;

// The first six hexadecimal digits of a random UUID: 16^6, or 16,777,216, possible folder names.
QString NewProjectId() { return QUuid::createUuid().toString(QUuid::WithoutBraces).left(6).toLower(); }

// Keeps the first failure. Both arguments are evaluated before the call, so in a chain of saves a
// later step still runs after an earlier one has failed.
Result Combine(Result first, const Result& next) { return first ? next : first; }

// Long enough for any title or name, short enough that a file name built from it stays far
// below the 255-byte limit of file systems.
constexpr int MaxFileNamePartBytes = 120;

} // namespace

ProjectManager::ProjectManager() : ProjectManager(GameManager::IsMobileVersion()) {}

ProjectManager::ProjectManager(bool phone) : phoneLayout(phone)
{
    if (!instance)
        instance = this;
}

// Tasks are cancelled first because their coroutines use this object's members.
ProjectManager::~ProjectManager()
{
    tasks.CancelAll();
    if (instance == this)
        instance = nullptr;
}

ProjectManager* ProjectManager::Instance() { return instance; }

// The old subscription is dropped before the pointer changes, so a replaced machine can no longer
// write its steps into the project. A null machine is accepted, and step changes then simply go
// unheard.
void ProjectManager::SetStepMachine(StepMachine* machine)
{
    stepSubscription.Reset();
    stepMachine = machine;
    if (stepMachine)
        stepSubscription = stepMachine->SubscribeProjectStep([this](int step) { ProjectStepChange(step); });
}

// Only the phone layout scans here. Otherwise the list is filled by a later
// UpdateAvailableProjects, such as the one in ChangeUser.
void ProjectManager::Start()
{
    if (phoneLayout)
        UpdateAvailableProjects();
}

// Gives text in the default locale's short form, so its layout varies with the locale and it does
// not sort as a date.
QString ProjectManager::Today() { return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat); }

// Empty when there is no user manager or no active profile. Callers test for that before building
// a path, since an empty prefix would point at the root of the file system.
QString ProjectManager::ProjectsPath() const
{
    const UserManager* users = UserManager::Instance();
    if (!users || users->ActiveUserPath().isEmpty())
        return {};
    return users->ActiveUserPath() + QStringLiteral("/Projects");
}

// The id goes through NameValidator::ChildPath even for the open project, so an id unfit as a
// folder name gives an empty path, which the save methods report as a failure.
QString ProjectManager::ActiveProjectPath() const
{
    if (!activeProject || activeProject->id.isEmpty())
        return {};
    QString path;
    if (!NameValidator::ChildPath(ProjectsPath(), activeProject->id, path))
        return {};
    return path;
}

// Fits a stored step to the project's type, because the types do not share the same editing and
// composing steps. A SHORT project stored at 10 reopens at 11; a LONG one at 11 reopens at 10, and
// at 6 reopens at 13; an EXPLORE one at 6 reopens at 8. Steps without a rule pass unchanged, and a
// phone gets 11 whatever was stored.
int ProjectManager::RemapStoredStep(ProjectType type, Format format, int s, bool phone)
{
    switch (type) {
    case ProjectType::SHORT:
        if (s == EDITION_PROJECT)
            s = EDITION_PAGE;
        break;
    case ProjectType::LONG:
        if (s == EDITION_PAGE)
            s = EDITION_PROJECT;
        else if (s == COMPOSING)
            s = ANY_FORMAT;
        // Runs after the general LONG rule and may undo it: an infinite scroller stored at 11
        // first becomes 10, then 11 again, so both edition steps end on the page editor.
        if (format == Format::INFINITE_SCROLLER && s == EDITION_PROJECT)
            s = EDITION_PAGE;
        break;
    case ProjectType::FREE:
        if (s == EDITION_PAGE)
            s = EDITION_PROJECT;
        break;
    case ProjectType::EXPLORE:
        if (s == EDITION_PAGE)
            s = EDITION_PROJECT;
        else if (s == COMPOSING)
            s = LONG_FORMAT;
        break;
    case ProjectType::DISCOVER:
    case ProjectType::NONE:
        break;
    }
    return phone ? int(EDITION_PAGE) : s;
}

// On a phone the type is not asked for: the pending project becomes a short one and is created at
// once. Elsewhere it stays pending until one of the typed methods is called.
Result ProjectManager::NewProject(const QString& name, Format format)
{
    Result r = CreateNewProject(name, format);
    if (phoneLayout && r)
        return NewShortProject();
    return r;
}

// Blanks around a title are ignored only for the emptiness test; the title itself is stored as
// typed.
Result ProjectManager::CheckTitle(const QString& title)
{
    const QString key = QStringLiteral("TO_invalid_title");
    if (title.trimmed().isEmpty())
        return Result::Fail(key, QStringLiteral("empty title"));
    // Length is counted in code points, so an emoji that takes two UTF-16 units counts as one
    // character.
    const QList<uint> codePoints = title.toUcs4();
    if (codePoints.size() > MaxTitleLength)
        return Result::Fail(key, QStringLiteral("title longer than %1 characters").arg(MaxTitleLength));
    for (const uint c : codePoints)
        if (NameValidator::IsControlOrFormat(c))
            return Result::Fail(key, QStringLiteral("control or format character U+%1 in title").arg(c, 4, 16, QLatin1Char('0')));
    return Result::Ok();
}

// Makes free text usable inside a file name. Control and format characters are dropped, reserved
// ones become "_", and blanks and dots are cut from both ends: " Who?." gives "Who_". The result
// may be empty, for example for "...", so a caller has to add text of its own.
QString ProjectManager::FileNamePart(const QString& text)
{
    static const QString refused = QStringLiteral("/\\<>:\"|?*");
    QString part;
    // Composing first joins a letter and its combining accent into one character where one exists,
    // so the same visible name gives the same file name and uses fewer bytes.
    for (const uint c : text.normalized(QString::NormalizationForm_C).toUcs4()) {
        if (NameValidator::IsControlOrFormat(c))
            continue;
        // The reserved characters are all ASCII. Testing the range first also keeps a code point
        // above U+FFFF from being squeezed into a single QChar.
        if (c < 0x80 && refused.contains(QChar(c)))
            part += QLatin1Char('_');
        else
            part += QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
    }
    // Windows does not keep a trailing dot or space in a name, and a leading dot hides a file on
    // Unix.
    const auto trim = [](QChar ch) { return ch.isSpace() || ch == QLatin1Char('.'); };
    while (!part.isEmpty() && trim(part.front()))
        part.remove(0, 1);
    while (!part.isEmpty() && trim(part.back()))
        part.chop(1);
    // Cut on a whole character, never inside a surrogate pair.
    while (part.toUtf8().size() > MaxFileNamePartBytes)
        part.chop(part.size() >= 2 && part.back().isLowSurrogate() ? 2 : 1);
    // Shortening can leave a space or dot at the new end, so the end is trimmed again.
    while (!part.isEmpty() && trim(part.back()))
        part.chop(1);
    return part;
}

// Prepares a project in memory only; no folder is made until CreateProject. The id is drawn here
// and tested against the folders on disk, so a failure means that no title, profile or free id was
// available and the previous pending project is left as it was.
Result ProjectManager::CreateNewProject(const QString& projectName, Format format)
{
    // The title never names a folder (the id does), so it is checked as a title only.
    if (Result r = CheckTitle(projectName); !r)
        return r;
    const QString projects = ProjectsPath();
    if (projects.isEmpty())
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no active profile"));
    auto project = std::make_shared<ProjectData>();
    project->name = projectName;
    project->lastSaved = Today();
    project->scriptId = -1;
    project->description = QStringLiteral("");
    project->projectType = ProjectType::NONE;
    project->charactersId = std::vector<QUuid>{};
    project->format = format;
    // Redraw on a clash: a new project never takes the folder of another one.
    for (int draw = 0; draw < MaxIdDraws; ++draw) {
        const QString id = NewProjectId();
        const QFileInfo folder(projects + QLatin1Char('/') + id);
        // exists() follows links and is false for a dangling one, so the link test is needed to
        // see that the name is taken.
        if (folder.exists() || folder.isSymLink()) {
            Log::Info(QStringLiteral("project already exist: %1").arg(id));
            continue;
        }
        project->id = id;
        // Set before the event is raised, so a subscriber already finds the new pending project.
        temporaryProject = project;
        OnPartialProjectCreated.Raise();
        return Result::Ok();
    }
    return Result::Fail(QStringLiteral("TO_name_exists"), QStringLiteral("no free project id"));
}

// Gives the pending project its type and creates it. CreateProject refuses a project without an
// id, so CreateNewProject has to come first.
Result ProjectManager::NewTypedProject(ProjectType type)
{
    if (!temporaryProject)
        temporaryProject = std::make_shared<ProjectData>();
    temporaryProject->projectType = type;
    // A free project has its own format, which replaces the one given to CreateNewProject.
    if (type == ProjectType::FREE)
        temporaryProject->format = Format::FREE;
    Result r = CreateProject();
    if (r && SendAnalytics) {
        // Indexed by the enum's value, so the names must follow the order of ProjectType, and a
        // new type needs an entry here.
        static const char* names[] = {"None", "Short", "Long", "Free", "Discover", "Explore"};
        SendAnalytics(QStringLiteral("New_Project"), QLatin1String(names[int(type)]));
    }
    return r;
}

void ProjectManager::LogAnalytics(const QString& event, const QString& type)
{
    Platform::Analytics::Send({event, {{QStringLiteral("Type"), type}}});
}

Result ProjectManager::NewShortProject() { return NewTypedProject(ProjectType::SHORT); }
Result ProjectManager::NewLongProject() { return NewTypedProject(ProjectType::LONG); }
Result ProjectManager::NewFreeProject() { return NewTypedProject(ProjectType::FREE); }
Result ProjectManager::NewDiscoverProject() { return NewTypedProject(ProjectType::DISCOVER); }
Result ProjectManager::NewExploreProject() { return NewTypedProject(ProjectType::EXPLORE); }

void ProjectManager::SetNewProjectType(ProjectType type)
{
    if (temporaryProject)
        temporaryProject->projectType = type;
}

// Writes the pending project to disk and opens it. The order is folders, record, script, then
// opening, and the first failure ends the sequence with what was already written left in place.
Result ProjectManager::CreateProject()
{
    if (!temporaryProject || temporaryProject->id.isEmpty())
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no pending project"));
    // A reference of its own is held because OpenProject replaces `temporaryProject`.
    auto project = temporaryProject;
    QString folder;
    if (Result r = NameValidator::ChildPath(ProjectsPath(), project->id, folder); !r)
        return r;
    // Never write into an existing project, even when its id was drawn before it appeared.
    if (QFileInfo::exists(folder) || QFileInfo(folder).isSymLink())
        return Result::Fail(QStringLiteral("TO_name_exists"), QStringLiteral("%1 exists").arg(folder));
    // The empty entry stands for the project folder itself and comes first, so a failure there is
    // reported under its own path.
    for (const char* sub : {"", "/Pages", "/Exports", "/Exports/Thumbnails", "/Exports/Pages"})
        if (!QDir().mkpath(folder + QLatin1String(sub)))
            return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("cannot create %1%2").arg(folder, sub));
    if (Result r = SerialisationManager::SaveProject(folder + QStringLiteral("/project.xml"), *project); !r)
        return r;
    availableProjects.push_back(project);
    auto script = ScriptData::Default();
    if (Result r = SerialisationManager::SaveScript(folder + QStringLiteral("/Script.xml"), *script); !r)
        return r;
    activeScript = script;
    if (OnProjectsAvailableAdded.SubscriberCount() > 0) {
        OnProjectsAvailableAdded.Raise();
        // The scan clears the list and reads every record again, so the entry added above gives
        // way to a new object read from disk. `project` remains the object that is opened below.
        UpdateAvailableProjects();
        OnProjectsAvailableUpdated.Raise();
    }
    return OpenProject(project);
}

// Makes a project the active one in an order that matters: script first, then the lists kept for
// each project, then the step machine, and the event last. On failure the previous project and its
// script stay active.
Result ProjectManager::OpenProject(std::shared_ptr<ProjectData> targetProject)
{
    if (!targetProject)
        return Result::Fail(QStringLiteral("ER_project_error"), QStringLiteral("no project"));
    auto previous = activeProject;
    // Set before the script is read because LoadActiveScript finds its file through
    // `activeProject`.
    activeProject = targetProject;
    // An unreadable script keeps the project closed, so no save can replace it.
    if (Result r = LoadActiveScript(); !r) {
        Log::Error(QStringLiteral("Script of project %1 could not be read: %2").arg(targetProject->id, r.detail));
        activeProject = previous;
        return Result::Fail(QStringLiteral("ER_project_error"), r.detail);
    }
    temporaryProject = std::make_shared<ProjectData>();
    // Both lists describe pages of the project that was open; kept, they would steer the next
    // SavePages of this one.
    unreadablePages.clear();
    removedPages.clear();
    // Read first: every flow change below announces a step, which is stored into the project.
    const int stored = targetProject->creationStepState;
    // A running flow is reset to NONE before the new one is chosen, so the new type does not start
    // on top of the old flow.
    if (stepMachine && stepMachine->HasProjectFlow())
        stepMachine->ChangeUserFlow(ProjectType::NONE);
    if (stepMachine && targetProject->projectType != ProjectType::NONE)
        stepMachine->ChangeUserFlow(targetProject->projectType);
    // Put back after the flow changes, whose announcements reach ProjectStepChange and overwrite
    // the field. The value is the stored one, fitted to the type and layout.
    targetProject->creationStepState =
        RemapStoredStep(targetProject->projectType, targetProject->format, stored, phoneLayout);
    // The event carries a copy, so its argument stays valid even if a subscriber closes or
    // replaces the active project.
    const ProjectData opened = *targetProject;
    OnProjectOpened.Raise(opened);
    return Result::Ok();
}

// Opens a project and moves the step machine to its step, behind the loading overlay when one is
// set. The overlay receives the work as a function and decides when to run it, so the result comes
// through `opened` and not as a return value.
void ProjectManager::OpenExistingProject(std::shared_ptr<ProjectData> targetProject, std::function<void(Result)> opened)
{
    auto work = [this, alive = std::weak_ptr<void>(lifetime), targetProject = std::move(targetProject),
                 opened = std::move(opened)] {
        // The overlay may run this after the manager is destroyed. The weak pointer reveals that
        // without touching `this`; `opened` is then not called.
        if (alive.expired())
            return;
        const Result r = OpenProject(targetProject);
        // The active project is tested again because a subscriber to OnProjectOpened may have
        // closed it.
        if (r && stepMachine && activeProject)
            stepMachine->GoToStep(activeProject->creationStepState);
        // Taken down on failure as well, so a project that cannot be opened does not leave the
        // overlay up.
        if (LoadingOverlay)
            LoadingOverlay(false, {});
        if (opened)
            opened(r);
    };
    if (LoadingOverlay)
        LoadingOverlay(true, std::move(work));
    else
        work();
}

// A missing script is normal and gives the default one; a script that exists but cannot be read is
// an error. The two must stay apart, or a default script would overwrite the unreadable file at
// the next save.
Result ProjectManager::LoadActiveScript()
{
    const QString path = ActiveProjectPath() + QStringLiteral("/Script.xml");
    if (ActiveProjectPath().isEmpty() || !QFileInfo::exists(path)) {
        activeScript = ScriptData::Default(); // written at the next save
        return Result::Ok();
    }
    // Read into a new object, so a read that fails halfway leaves `activeScript` as it was.
    auto script = std::make_shared<ScriptData>();
    if (Result r = SerialisationManager::LoadScript(path, *script); !r)
        return r;
    activeScript = script;
    return Result::Ok();
}

Result ProjectManager::SaveActiveScript()
{
    if (!activeProject)
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no active project"));
    if (!activeScript)
        activeScript = ScriptData::Default();
    const QString folder = ActiveProjectPath();
    if (folder.isEmpty())
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no project folder"));
    return SerialisationManager::SaveScript(folder + QStringLiteral("/Script.xml"), *activeScript);
}

Result ProjectManager::WriteActiveProjectRecord()
{
    const QString folder = ActiveProjectPath();
    if (!activeProject || folder.isEmpty())
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no active project"));
    return SerialisationManager::SaveProject(folder + QStringLiteral("/project.xml"), *activeProject);
}

// Saves pages, script, local assets and then the record. Each part is attempted even after a
// failure, so one bad part does not cost the user the others, and the first failure is what the
// caller sees.
Result ProjectManager::SaveActiveProject()
{
    if (!activeProject)
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no active project"));
    activeProject->lastSaved = Today();
    Result r = SavePages();
    r = Combine(r, SaveActiveScript());
    if (SaveLocalAssets)
        r = Combine(r, SaveLocalAssets());
    // The record is written again although SavePages has written it, so changes made to the
    // project while its assets were saved are included.
    if (VerifyProject(ActiveProjectPath())) {
        r = Combine(r, WriteActiveProjectRecord());
    } else {
        Log::Error(QStringLiteral("PROJECT COULD NOT BE VERIFIED"));
        r = Combine(r, Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("PROJECT COULD NOT BE VERIFIED")));
    }
    return r;
}

// Writes the pages, rebuilds `pagesId` from the pages in memory plus the unreadable ones, writes
// the record and only then deletes removed pages. Since the id list comes from memory, LoadPages
// must have run before an existing project is saved.
Result ProjectManager::SavePages()
{
    if (!activeProject)
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no active project"));
    const QString folder = ActiveProjectPath();
    if (folder.isEmpty())
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no project folder"));
    QDir().mkpath(folder + QStringLiteral("/Pages"));
    std::vector<QUuid> ids;
    Result r;
    if (activeProject->pages)
        for (const auto& page : *activeProject->pages) {
            if (!page)
                continue;
            ids.push_back(page->id);
            r = Combine(r, SerialisationManager::SaveBinary(folder + QStringLiteral("/Pages/") + PageFiles::PageFileName(page->id), *page));
        }
    // Pages that could not be read go back after the nearest page that was ahead of them.
    for (const UnreadablePage& page : unreadablePages) {
        // An id already in the list belongs to a page in memory and must not be listed twice.
        if (std::find(ids.begin(), ids.end(), page.id) != ids.end())
            continue;
        auto at = ids.begin();
        // Walks back from the nearest earlier page. If C was unreadable after A and B, and B has
        // since been removed, ids A, D become A, C, D. With none of its earlier pages left, it
        // goes to the front.
        for (auto ahead = page.before.rbegin(); ahead != page.before.rend(); ++ahead)
            if (const auto found = std::find(ids.begin(), ids.end(), *ahead); found != ids.end()) {
                at = found + 1;
                break;
            }
        ids.insert(at, page.id);
    }
    activeProject->pagesId = ids;
    const Result record = WriteActiveProjectRecord();
    // Only once "project.xml" no longer names them do removed pages lose their files, so a
    // failed save never leaves a record pointing at a page that is gone.
    if (record)
        DeleteRemovedPageFiles(folder, ids);
    return Combine(r, record);
}

// Deletes the page file and thumbnail of each removed page absent from `kept`. A file already
// missing counts as done, so the second of two files can be retried alone after the first has
// gone.
void ProjectManager::DeleteRemovedPageFiles(const QString& folder, const std::vector<QUuid>& kept)
{
    std::vector<QUuid> failed;
    for (const QUuid& id : removedPages) {
        if (std::find(kept.begin(), kept.end(), id) != kept.end())
            continue;
        // Ids make the names, never text from a file, so these stay inside the project.
        bool done = true;
        for (const QString& file : {folder + QStringLiteral("/Pages/") + PageFiles::PageFileName(id),
                                    PageFiles::ThumbnailPath(folder, id)}) {
            const QFileInfo info(file);
            // The link test catches a dangling link, which exists() reports as missing.
            if (!info.exists() && !info.isSymLink())
                continue;
            // QFile::remove takes a link itself away, never what it points at.
            if (!QFile::remove(file)) {
                Log::Warning(QStringLiteral("Removed page file could not be deleted: %1").arg(file));
                done = false;
            }
        }
        if (!done)
            failed.push_back(id);
    }
    // What could not go is tried again at the next save.
    removedPages = std::move(failed);
}

// Reads the pages in the order of `pagesId`. A page that cannot be read does not stop the others:
// it goes into `unreadablePages`, which SavePages uses to keep its id in the record. The failure
// returned at the end lists the positions refused, such as "2, 5", while the readable pages are
// loaded all the same.
Result ProjectManager::LoadPages()
{
    if (!activeProject)
        return Result::Fail(QStringLiteral("ER_project_error"), QStringLiteral("no active project"));
    activeProject->pages = std::vector<std::shared_ptr<PageData>>{};
    unreadablePages.clear();
    const QString pages = ActiveProjectPath() + QStringLiteral("/Pages");
    if (ActiveProjectPath().isEmpty())
        return Result::Fail(QStringLiteral("ER_project_error"), QStringLiteral("no project folder"));
    if (!QFileInfo(pages).isDir()) {
        Log::Info(QStringLiteral("No Directory"));
        QDir().mkpath(pages);
        return Result::Ok();
    }
    QStringList refused;
    std::vector<QUuid> ahead;
    if (activeProject->pagesId)
        for (const QUuid& id : *activeProject->pagesId) {
            // Added before any test, so missing and unreadable pages also serve as landmarks for
            // those that follow.
            ahead.push_back(id);
            const QString file = pages + QLatin1Char('/') + PageFiles::PageFileName(id);
            if (!QFileInfo::exists(file)) {
                Log::Warning(QStringLiteral("Fichier page non trouvé. id page:%1").arg(id.toString(QUuid::WithoutBraces)));
                continue;
            }
            // The position the page would take among those read, counted from 1.
            const int position = int(activeProject->pages->size() + unreadablePages.size()) + 1;
            auto page = std::make_shared<PageData>();
            Result loaded = SerialisationManager::LoadBinary(file, *page);
            // SavePages names a file after the id inside the page, so a page holding another id
            // would later be written over that other page's file.
            if (loaded && page->id != id)
                loaded = Result::Fail(QStringLiteral("ER_file_unreadable"), QStringLiteral("%1 holds another page").arg(file));
            if (!loaded) {
                Log::Error(QStringLiteral("Page %1 (%2) could not be read; it is kept as it is: %3")
                               .arg(position).arg(id.toString(QUuid::WithoutBraces), loaded.detail));
                // `ahead` already ends with this page's own id, so the copy stops one short of the
                // end.
                unreadablePages.push_back({position, id, loaded.detail, {ahead.begin(), ahead.end() - 1}});
                refused.append(QString::number(position));
                continue;
            }
            AddPage(page, -1);
        }
    if (!refused.isEmpty())
        return Result::Fail(QStringLiteral("ER_page_unreadable"), refused.join(QStringLiteral(", ")));
    return Result::Ok();
}

// True when every page in memory has its file on disk. A page added since the last save makes it
// false, and pages listed as unreadable are not looked at.
bool ProjectManager::CheckPages() const
{
    const QString pages = ActiveProjectPath() + QStringLiteral("/Pages");
    if (!activeProject || ActiveProjectPath().isEmpty() || !QFileInfo(pages).isDir())
        return false;
    if (activeProject->pages)
        for (const auto& page : *activeProject->pages)
            if (page && !QFileInfo::exists(pages + QLatin1Char('/') + PageFiles::PageFileName(page->id)))
                return false;
    return true;
}

// Inserts a page at `order`, or at the end when `order` is negative or past the last page: with
// three pages, 1 makes it the second, while -1 and 3 both append. The same object is not added
// twice; the comparison is by pointer, not by id.
void ProjectManager::AddPage(std::shared_ptr<PageData> page, int order)
{
    if (!activeProject || !page)
        return;
    if (!activeProject->pages)
        activeProject->pages = std::vector<std::shared_ptr<PageData>>{};
    auto& pages = *activeProject->pages;
    if (std::find(pages.begin(), pages.end(), page) != pages.end())
        return;
    // A page that was removed and is now back must not lose its files at the next save.
    removedPages.erase(std::remove(removedPages.begin(), removedPages.end(), page->id), removedPages.end());
    if (order < 0 || order >= int(pages.size()))
        pages.push_back(std::move(page));
    else
        pages.insert(pages.begin() + order, std::move(page));
}

// Takes the page out of memory and notes its id. Its files stay until SavePages has written a
// record that no longer names it, so a removal that is never saved loses nothing.
void ProjectManager::RemovePage(const std::shared_ptr<PageData>& page)
{
    if (!activeProject || !activeProject->pages)
        return;
    auto& pages = *activeProject->pages;
    const auto it = std::find(pages.begin(), pages.end(), page);
    if (it == pages.end())
        return;
    if (page && std::find(removedPages.begin(), removedPages.end(), page->id) == removedPages.end())
        removedPages.push_back(page->id);
    pages.erase(std::remove(pages.begin(), pages.end(), page), pages.end());
}

// `newPos` is a place in the list as it stands before the move, and the page lands in front of
// whatever is there.
void ProjectManager::MovePage(const std::shared_ptr<PageData>& page, int newPos)
{
    if (!activeProject || !activeProject->pages)
        return;
    auto& pages = *activeProject->pages;
    const auto it = std::find(pages.begin(), pages.end(), page);
    if (it == pages.end())
        return;
    const int old = int(it - pages.begin());
    pages.erase(it);
    // Erasing shifts later pages down by one, hence the correction. In A, B, C, D, moving A to 2
    // gives target 1 and B, A, C, D; moving D to 1 needs no correction and gives A, D, B, C.
    // Values outside the list are clamped to its ends.
    const int target = std::clamp(old < newPos ? newPos - 1 : newPos, 0, int(pages.size()));
    pages.insert(pages.begin() + target, page);
}

// A folder counts as a project when it holds "project.xml"; the file is not read. Despite being
// const, the method writes to disk, making the two sub-folders again if they are missing.
bool ProjectManager::VerifyProject(const QString& path) const
{
    if (path.isEmpty() || !QFileInfo::exists(path + QStringLiteral("/project.xml")))
        return false;
    QDir().mkpath(path + QStringLiteral("/Pages"));
    QDir().mkpath(path + QStringLiteral("/Exports"));
    return true;
}

// Rebuilds the list from the profile's folders. One unreadable record does not hide the other
// projects: its folder name is collected and returned as a failure once the list is complete. Each
// scan makes new objects, while `activeProject` keeps pointing at the one that was opened.
Result ProjectManager::UpdateAvailableProjects()
{
    availableProjects.clear();
    unreadableProjects.clear();
    const QString projects = ProjectsPath();
    if (!projects.isEmpty() && QFileInfo(projects).isDir()) {
        // Links are left out, so a project is never reached through one. Sorting by folder name
        // gives the same order at every scan.
        const QStringList folders =
            QDir(projects).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
        for (const QString& folderName : folders) {
            if (!NameValidator::Check(folderName))
                continue;
            const QString folder = projects + QLatin1Char('/') + folderName;
            if (!VerifyProject(folder))
                continue;
            auto project = std::make_shared<ProjectData>();
            if (Result r = SerialisationManager::Load(folder + QStringLiteral("/project.xml"), *project); !r) {
                Log::Error(QStringLiteral("Project %1 could not be read: %2").arg(folderName, r.detail));
                unreadableProjects.append(folderName);
                continue;
            }
            // The folder names the project: a record without an id, or naming another
            // folder, must not steer where the project is written.
            if (project->id != folderName) {
                if (!project->id.isNull())
                    Log::Warning(QStringLiteral("Project in %1 has the id \"%2\"; using the folder name").arg(folderName, project->id));
                // A record in folder "a1b2c3" that claims the id "d4e5f6" is listed as "a1b2c3";
                // ActiveProjectPath builds on this id, so saves return to the folder it was read
                // from.
                project->id = folderName;
            }
            availableProjects.push_back(project);
        }
    } else if (!projects.isEmpty()) {
        QDir().mkpath(projects);
    }
    // Raised even when some projects were unreadable, or when there is no profile and the list is
    // empty, so that views never keep old entries.
    OnProjectsAvailableUpdated.Raise();
    OnOpenProject.Raise();
    if (!unreadableProjects.isEmpty())
        return Result::Fail(QStringLiteral("ER_project_unreadable"), unreadableProjects.join(QStringLiteral(", ")));
    return Result::Ok();
}

// Writes the record and the script, then lets the project go. Pages are not written here, so page
// changes must be saved beforehand. A failed write is logged and does not keep the project open.
void ProjectManager::CloseActiveProject()
{
    if (activeProject) {
        activeProject->lastSaved = Today();
        if (VerifyProject(ActiveProjectPath()))
            if (Result r = WriteActiveProjectRecord(); !r)
                Log::Error(QStringLiteral("Project %1 could not be saved on closing: %2").arg(activeProject->id, r.detail));
        if (Result r = SaveActiveScript(); !r)
            Log::Error(QStringLiteral("Script of %1 could not be saved on closing: %2").arg(activeProject->id, r.detail));
        // Copied so that the event's argument does not depend on `activeProject`. This event is
        // raised while the project is still active; OnCloseActiveProject follows once it is gone.
        const ProjectData closed = *activeProject;
        OnProjectClosed.Raise(closed);
        activeProject = nullptr;
        unreadablePages.clear();
        // Removals not yet saved are forgotten here without deleting files, which matches a record
        // whose page list was last rebuilt by SavePages.
        removedPages.clear();
        OnCloseActiveProject.Raise();
    }
    // Done even when no project was open, so the call also serves to return to the start of the
    // project flow.
    if (stepMachine) {
        stepMachine->ShowOpenProjectTab();
        stepMachine->GoToStep(NEW_PROJECT);
    }
}

// Uses `activeProject` without a test, so callers check it first.
Result ProjectManager::TouchAndWriteRecord()
{
    activeProject->lastSaved = Today();
    return WriteActiveProjectRecord();
}

// The new format stays in memory and is announced even when the record could not be written; only
// the returned result tells of the failure.
Result ProjectManager::SetActiveProjectFormat(Format format)
{
    if (!activeProject)
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no active project"));
    activeProject->format = format;
    Result r = TouchAndWriteRecord();
    OnFormatSelected.Raise();
    if (SendAnalytics)
        SendAnalytics(QStringLiteral("Format_Pick"), QLatin1String(Serialization::EnumTraits<Format>::Names[int(format)]));
    return r;
}

Result ProjectManager::SetActiveProjectOrientation(bool vertical)
{
    if (!activeProject)
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no active project"));
    activeProject->isOrientationVertical = vertical;
    return TouchAndWriteRecord();
}

Result ProjectManager::SetActiveProjectReadingSense(bool leftToRight)
{
    if (!activeProject)
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no active project"));
    activeProject->isReadingLeftToRigth = leftToRight;
    return TouchAndWriteRecord();
}

Result ProjectManager::SetActiveProjectCaseSize(int newSize)
{
    if (!activeProject)
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no active project"));
    activeProject->caseSize = newSize;
    return TouchAndWriteRecord();
}

// With no project open there is nothing to attach the character to, and that counts as success. An
// id is appended without looking for an earlier copy.
Result ProjectManager::AddCharacterToActiveProject(const QUuid& id)
{
    if (!activeProject)
        return Result::Ok();
    if (!activeProject->charactersId)
        activeProject->charactersId = std::vector<QUuid>{};
    activeProject->charactersId->push_back(id);
    return TouchAndWriteRecord();
}

// Receives each step announced by the step machine and keeps it in memory until the record is next
// written. The open project takes precedence over the pending one.
void ProjectManager::ProjectStepChange(int step)
{
    if (activeProject)
        activeProject->creationStepState = step;
    else if (temporaryProject)
        temporaryProject->creationStepState = step;
}

// The first call only marks the manager as initialised; later ones close the open project first.
// Both then list the projects of the profile now active.
void ProjectManager::ChangeUser(const Serialization::UserData&)
{
    if (!isInitialised)
        isInitialised = true;
    else if (activeProject)
        CloseActiveProject();
    UpdateAvailableProjects();
}

// Decided by the page format and not by `projectType`, so a project of another type with one of
// these formats also counts as short.
bool ProjectManager::IsShortProject() const
{
    if (!activeProject)
        return false;
    switch (activeProject->format) {
    case Format::MEME:
    case Format::COMIC_STRIP:
    case Format::YON_KOMA:
    case Format::PORTRAIT_STRIP:
    case Format::PORTRAIT:
        return true;
    default:
        return false;
    }
}

// Checks the request at once and leaves the deletion to a task. The id goes through ChildPath, so
// it can only name a direct child of the projects folder. When nothing is there to delete, the
// callback gets a plain success immediately and no scan follows.
void ProjectManager::DeleteProject(const QString& id, std::function<void(Result)> callback)
{
    QString folder;
    if (Result r = NameValidator::ChildPath(ProjectsPath(), id, folder); !r) {
        if (callback)
            callback(r);
        return;
    }
    const QFileInfo info(folder);
    // A link in place of the folder is left alone, since clearing it would empty whatever it
    // points at.
    if (!info.isDir() || info.isSymLink()) {
        if (callback)
            callback(Result::Ok());
        return;
    }
    // Deleting the open project closes it first, so no later save brings it back.
    if (activeProject && activeProject->id == id)
        CloseActiveProject();
    tasks.Start(DeleteProjectTask(folder, std::move(callback)));
}

// Parameters are taken by value because the coroutine goes on after DeleteProject has returned.
// The emptied folder remains, but without "project.xml" the scan passes over it.
Task ProjectManager::DeleteProjectTask(QString folder, std::function<void(Result)> callback)
{
    // Shared by all levels of the recursion, so one file left anywhere turns the result into a
    // failure while the rest is still cleared.
    auto failed = std::make_shared<bool>(false);
    co_await ClearFolder(folder, failed);
    // Scanned before the callback, which therefore sees the list without the deleted project.
    UpdateAvailableProjects();
    Result r = *failed ? Result::Fail(QStringLiteral("TO_deletion_failed"), QStringLiteral("some files of %1 remain").arg(folder))
                           : Result{true, QStringLiteral("TO_project_deletion_success"), {}};
    if (callback)
        callback(r);
}

// One file per step; links are removed themselves, never followed. The cleared folder stays.
Task ProjectManager::ClearFolder(QString folder, std::shared_ptr<bool> failed)
{
    const QDir dir(folder);
    // Hidden and System bring in dot files and dangling links; left out, they would stay behind
    // and make rmdir fail on their folder.
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& file : files) {
        if (!QFile::remove(file.absoluteFilePath()))
            *failed = true;
        // The pause gives control back to the application between files; a hundred files therefore
        // take at least two seconds.
        co_await WaitSeconds(0.02);
    }
    const QFileInfoList subfolders =
        dir.entryInfoList(QDir::Dirs | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& sub : subfolders) {
        // A link to a folder is listed among the folders. Going into it would delete files outside
        // the project.
        if (sub.isSymLink()) {
            if (!QFile::remove(sub.absoluteFilePath()))
                *failed = true;
            continue;
        }
        // The sub-folder must be emptied first, because rmdir removes only empty folders. If
        // something in it could not be deleted, rmdir fails as well.
        co_await ClearFolder(sub.absoluteFilePath(), failed);
        if (!QDir().rmdir(sub.absoluteFilePath()))
            *failed = true;
    }
}

// The task is both started and returned, so a caller may wait for it or rely on the callback.
Task ProjectManager::ConvertCharactersToAssets(std::function<void()> callback)
{
    return tasks.Start(ConvertCharactersTask(std::move(callback)));
}

// Copies the pictures of the project's characters into its local assets, one character per frame.
// Without an open project it ends at once and the callback is not called.
Task ProjectManager::ConvertCharactersTask(std::function<void()> callback)
{
    if (!activeProject)
        co_return;
    // Ids and folder are copied at the start because the project may change or close during the
    // waits between characters.
    const std::vector<QUuid> ids = activeProject->charactersId.value_or(std::vector<QUuid>{});
    const QString assets = ActiveProjectPath() + QStringLiteral("/LocalAssets");
    int n = 0;
    for (const QUuid& id : ids) {
        // Fetched again for each character, since the store may disappear while the task is
        // waiting.
        CharacterManager* store = CharacterManager::Instance();
        const auto character = store ? store->FindCharacterFromId(id) : nullptr;
        const QString picturePath = store ? store->PicturePath(id) : QString();
        if (character && QFileInfo::exists(picturePath)) {
            QFile file(picturePath);
            // A file that cannot be opened gives no bytes, then a null picture, and is reported by
            // the decoding test below.
            const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            // The name is free text ("Who?"): made safe here, so no picture is skipped for it.
            const QString fileName = FileNamePart(character->name) + QStringLiteral("Character_") + QString::number(n)
                                     + QStringLiteral(".png");
            // Counts only characters that have a picture. It keeps names apart when two characters
            // share one: "Who?" twice gives "Who_Character_0.png" and "Who_Character_1.png".
            ++n;
            QString target;
            if (Result inside = NameValidator::ChildPath(assets, fileName, target); !inside) {
                Log::Error(QStringLiteral("Character picture %1 has no place in the project: %2").arg(fileName, inside.detail));
            } else if (!QFileInfo::exists(target)) {
                // Reached only when the target does not exist yet, so running the conversion again
                // does not add the same picture twice.
                Serialization::AssetSourceData asset;
                asset.id = QUuid::createUuid();
                asset.isLorvane = false;
                asset.sourceAdress = target;
                QImage picture = QImage::fromData(bytes).convertToFormat(QImage::Format_ARGB32);
                if (picture.isNull())
                    Log::Error(QStringLiteral("Character picture %1 could not be decoded").arg(picturePath));
                else if (AddNewLocalAsset)
                    if (Result r = AddNewLocalAsset(asset, picture); !r)
                        Log::Error(QStringLiteral("Character picture %1 could not be added: %2").arg(fileName, r.detail));
            }
        }
        // Waits after every character, including those without a picture, so a long list does not
        // hold up the interface.
        co_await NextFrame();
    }
    if (callback)
        callback();
}

} // namespace VEXO::Navigation
