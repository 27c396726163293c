#pragma once

#include "core/Event.h"
#include "navigation/profiles/UserSelectionMode.h"

#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;

namespace VEXO::Navigation {

class UserItem;
class UserManager;

// The profile list: a card per profile from a pool of reused cards, with "new profile" and
// "edit profiles". In the edit step the same cards choose the profile to edit.
class UserDisplay : public QWidget {
    Q_OBJECT
public:
    explicit UserDisplay(QWidget* parent = nullptr);
    ~UserDisplay() override;

    void Refresh();
    UserItem* AddUser();
    void InitiateAllUsers();
    // Destroys every card; the next Refresh builds the pool again.
    void EmptyAllProject();

    const std::vector<UserItem*>& Pool() const { return userpool; }
    // The shown card of the i-th listed profile, or nullptr.
    UserItem* Card(int i) const;
    const UserSelectionMode& Mode() const { return *mode_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayoutCards();

    std::vector<UserItem*> userpool;
    QWidget* userPanel;
    QScrollArea* scroll_;
    QWidget* selectionObject_;
    QWidget* modificationObject_;
    QLabel* selectionTitle_;
    QLabel* modificationTitle_;
    QPushButton* newButton_;
    QPushButton* editButton_;
    QPushButton* doneButton_;
    std::unique_ptr<UserSelectionMode> mode_;
    Subscription usersUpdated_;
    Subscription stepChanged_;
};

} // namespace VEXO::Navigation
