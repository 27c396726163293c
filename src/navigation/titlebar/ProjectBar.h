#pragma once

#include "core/Event.h"
#include "core/Result.h"
#include "navigation/StateManager.h"
#include "ui/KeyHandler.h"

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;

namespace VEXO::UI {
class InputFieldPlus;
}

namespace VEXO::Navigation {

class ProjectBarButton;

// The title bar of the full layout: where the user is (the project list, the creation of a
// project, or the open project with its type and format). The open project's name is renamed
// in place: a click on it starts editing, Enter or a click elsewhere applies the new name,
// Escape gives the old one back.
class ProjectBar : public QWidget {
    Q_OBJECT
public:
    enum class TitleFormat { Section = 0, Project = 1 };

    explicit ProjectBar(TitleFormat initial = TitleFormat::Section, QWidget* parent = nullptr);
    ~ProjectBar() override;

    QLabel* projectTitle;
    UI::InputFieldPlus* projectTitleInputField;
    QLabel* placeholder;
    QLabel* projectInfos;
    QWidget* titleProject;
    QWidget* titleSection;
    ProjectBarButton* CharacterButton;
    ProjectBarButton* ScriptButton;
    TitleFormat currentTitleFormat = TitleFormat::Section;

    void UpdateProjectInfos();
    void RefreshProjectInfos(StateManager::NavBarTabState newState);
    void CloseProjectInfos();
    void SetTitleFormat(TitleFormat format);
    void SetTitle(const QString& title);
    void SetInfos();
    QString GetProjectBottomLine(bool lineBreak) const;

    void OnStartEdit();
    void OnEndEdit();
    // Renames the open project (written to "project.xml" at once) or the pending one. An empty
    // name changes nothing; a refused one ("TO_invalid_title", "TO_name_exists") or a failed
    // write ("TO_save_failed") leaves the old name.
    Result EditProjectTitle(const QString& newName);

    bool IsEditing() const { return editing_; }
    // The name the placeholder stands for (shown elided when it is too wide for the bar).
    QString ShownName() const { return shownName_; }
    // The text section title as shown ("My projects" and the info line).
    QString SectionText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Applies the typed name: refused names stay in the field with a toast.
    void Commit();
    void Cancel();
    void ReleaseKeys();
    static QString Text(const QString& key);

    void SetPlaceholderName(const QString& name);

    bool editing_ = false;
    QString shownName_;
    std::vector<UI::KeyHandler> keys_;
    std::vector<Subscription> subscriptions_;
};

} // namespace VEXO::Navigation
