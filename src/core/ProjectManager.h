#pragma once

#include "core/Event.h"
#include "core/Result.h"
#include "core/Task.h"
#include "core/TaskScope.h"
#include "core/records/AssetSourceData.h"
#include "core/records/ProjectData.h"
#include "core/records/ScriptData.h"
#include "core/records/UserData.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace VEXO::Navigation {

// The projects of the active profile: the list, the open project with its pages and script,
// and the pending project of the creation dialogs. A project lives in
// the profile's folder/"Projects"/id with "project.xml", "Script.xml", "Pages" (one ".vexo"
// per page), "Exports" and "LocalAssets".
class ProjectManager {
public:
    using ProjectData = Serialization::ProjectData;
    using ProjectType = ProjectData::ProjectType;
    using Format = ProjectData::Format;
    using ScriptData = Serialization::Script::ScriptData;
    using PageData = Serialization::PageData;

    // What the store needs from the step machine. Steps are the numbers stored in
    // `creationStepState`. The step machine depends on this store, so it plugs itself in here.
    class StepMachine {
    public:
        virtual ~StepMachine() = default;
        // Calls `handler` with every step announced for the project flow.
        virtual Subscription SubscribeProjectStep(std::function<void(int)> handler) = 0;
        virtual bool HasProjectFlow() const = 0;
        // Makes the step list of `type` current, on its first step, and announces it; with
        // NONE it re-applies the current project flow.
        virtual void ChangeUserFlow(ProjectType type) = 0;
        // Goes to `step` in the current project flow (logs when there is none).
        virtual void GoToStep(int step) = 0;
        // Shows the tab OPEN_PROJECT.
        virtual void ShowOpenProjectTab() = 0;
    };

    explicit ProjectManager(bool phoneLayout);
    ProjectManager();
    ~ProjectManager();
    ProjectManager(const ProjectManager&) = delete;
    ProjectManager& operator=(const ProjectManager&) = delete;

    static ProjectManager* Instance();

    void SetStepMachine(StepMachine* machine);
    // Shows (true) or hides (false) the loading overlay; a show runs `work` once the overlay
    // is up. Set by the screens; without it the work runs at once.
    using LoadingHook = std::function<void(bool shown, std::function<void()> work)>;
    static inline LoadingHook LoadingOverlay;
    // Writes the open project's picture index; set by the asset library.
    static inline std::function<Result()> SaveLocalAssets;

    // Enters a finished picture into the open project's pictures (writes its file under
    // "LocalAssets"); set by the asset library.
    static inline std::function<Result(const Serialization::AssetSourceData&, const QImage&)> AddNewLocalAsset;

    // Sends a usage event with its "Type" parameter ("New_Project", "Format_Pick"). Goes to the
    // local analytics log (platform/Analytics) unless replaced (tests).
    static void LogAnalytics(const QString& event, const QString& type);
    static inline std::function<void(const QString& event, const QString& type)> SendAnalytics = &LogAnalytics;

    // Runs when the scene starts: the phone layout lists its projects at once.
    void Start();

    const std::vector<std::shared_ptr<ProjectData>>& AvailableProjects() const { return availableProjects; }
    // Folders under "Projects" whose "project.xml" could not be read at the last listing.
    const QStringList& UnreadableProjects() const { return unreadableProjects; }

    // A page of the open project whose file could not be read at the last LoadPages. It stays
    // in the project: its id keeps its place in `pagesId` through every save and its file is
    // never written over. `position` counts from 1 in the reading order.
    struct UnreadablePage {
        int position = 0;
        QUuid id;
        QString detail;
        std::vector<QUuid> before; // the ids ahead of it when read: a save puts it back after them
    };
    const std::vector<UnreadablePage>& UnreadablePages() const { return unreadablePages; }

    // A project title is free text, never a path: refused (key "TO_invalid_title") only when
    // blank, longer than MaxTitleLength characters, or holding control or format characters.
    static constexpr int MaxTitleLength = 40;
    static Result CheckTitle(const QString& title);
    // Free text (a title, a character name) made fit to be part of a file or album name:
    // path separators and characters some platform refuses become "_", control and format
    // characters go, leading and trailing dots and blanks go, and the result is capped in
    // UTF-8 bytes. Empty when nothing usable is left.
    static QString FileNamePart(const QString& text);
    std::shared_ptr<ProjectData> ActiveProject() const { return activeProject; }
    std::shared_ptr<ScriptData> ActiveScript() const { return activeScript; }
    void SetActiveScript(std::shared_ptr<ScriptData> script) { activeScript = std::move(script); }
    std::shared_ptr<ProjectData> TemporaryProject() const { return temporaryProject; }
    void SetTemporaryProject(std::shared_ptr<ProjectData> project) { temporaryProject = std::move(project); }
    bool IsProjectSelected() const { return activeProject != nullptr; }
    bool IsInitialised() const { return isInitialised; }
    QString ActiveProjectPath() const;
    // The active profile's "Projects" folder, or the empty text without a profile.
    QString ProjectsPath() const;

    Result NewProject(const QString& name, Format format);
    Result CreateNewProject(const QString& projectName, Format format);
    Result NewShortProject();
    Result NewLongProject();
    Result NewFreeProject();
    Result NewDiscoverProject();
    Result NewExploreProject();
    void SetNewProjectType(ProjectType type);
    Result CreateProject();
    // Fails, leaving the project closed, when its script cannot be read.
    Result OpenProject(std::shared_ptr<ProjectData> targetProject);
    // Opens a listed project behind the loading overlay, then moves the flow to its step;
    // `opened` gets the outcome.
    void OpenExistingProject(std::shared_ptr<ProjectData> targetProject, std::function<void(Result)> opened = {});

    Result LoadActiveScript();
    Result SaveActiveScript();
    // Saves every page in memory, the script, the picture index and "project.xml"; pages
    // that could not be read keep their ids and files.
    Result SaveActiveProject();
    // Writes "project.xml" of the open project (the step machine's next and previous steps).
    Result WriteActiveProjectRecord();
    Result SavePages();
    // Reads the pages named by `pagesId`. A file that cannot be read leaves its page out of
    // the list in memory (see UnreadablePages) and fails with "ER_page_unreadable"; the pages
    // that could be read are in the list all the same.
    Result LoadPages();
    bool CheckPages() const;
    void AddPage(std::shared_ptr<PageData> page, int order);
    // Takes the page out of the list in memory; its page file and thumbnail are deleted by the
    // next SavePages that writes "project.xml" without it.
    void RemovePage(const std::shared_ptr<PageData>& page);
    // Ids of removed pages whose files the next save deletes.
    const std::vector<QUuid>& RemovedPages() const { return removedPages; }
    void MovePage(const std::shared_ptr<PageData>& page, int newPos);
    bool VerifyProject(const QString& path) const;
    // Fails with "ER_project_unreadable" when some project could not be read; the others are
    // listed all the same.
    Result UpdateAvailableProjects();
    void CloseActiveProject();
    Result SetActiveProjectFormat(Format format);
    Result SetActiveProjectOrientation(bool vertical);
    Result SetActiveProjectReadingSense(bool leftToRight);
    Result SetActiveProjectCaseSize(int newSize);
    Result AddCharacterToActiveProject(const QUuid& id);
    void ProjectStepChange(int step);
    void ChangeUser(const Serialization::UserData& user);
    // Clears the project's folder one file per step; `callback` gets the outcome.
    void DeleteProject(const QString& id, std::function<void(Result)> callback);
    bool IsShortProject() const;
    // Copies the pictures of the project's characters into its pictures, one character per
    // frame; a picture whose file name is already taken is not copied again.
    Task ConvertCharactersToAssets(std::function<void()> callback);

    // The step a stored step resumes at, by project type and format; the phone layout always
    // resumes in page editing.
    static int RemapStoredStep(ProjectType type, Format format, int step, bool phoneLayout);

    using ProjectsUpdateAction = Event<>;
    using ActiveProjectAction = Event<const ProjectData&>;
    static inline ProjectsUpdateAction OnProjectsAvailableUpdated;
    static inline ProjectsUpdateAction OnProjectsAvailableAdded;
    static inline ProjectsUpdateAction OnPartialProjectCreated;
    static inline ProjectsUpdateAction OnFormatSelected;
    static inline ProjectsUpdateAction OnCloseActiveProject;
    static inline ProjectsUpdateAction OnOpenProject;
    static inline ActiveProjectAction OnProjectOpened;
    static inline ActiveProjectAction OnProjectClosed;

private:
    Result NewTypedProject(ProjectType type);
    Result TouchAndWriteRecord();
    Task ClearFolder(QString folder, std::shared_ptr<bool> failed);
    Task ConvertCharactersTask(std::function<void()> callback);
    Task DeleteProjectTask(QString folder, std::function<void(Result)> callback);
    static QString Today();
    void DeleteRemovedPageFiles(const QString& folder, const std::vector<QUuid>& kept);

    static inline ProjectManager* instance = nullptr;
    std::vector<std::shared_ptr<ProjectData>> availableProjects;
    QStringList unreadableProjects;
    std::vector<UnreadablePage> unreadablePages;
    std::vector<QUuid> removedPages;
    std::shared_ptr<ProjectData> activeProject;
    std::shared_ptr<ScriptData> activeScript;
    std::shared_ptr<ProjectData> temporaryProject = std::make_shared<ProjectData>();
    bool isInitialised = false;
    bool phoneLayout = false;
    StepMachine* stepMachine = nullptr;
    Subscription stepSubscription;
    TaskScope tasks;
    std::shared_ptr<void> lifetime = std::make_shared<int>(0); // expires with the store
};

} // namespace VEXO::Navigation
