#pragma once

#include "core/Result.h"
#include "export/ExportFormat.h"
#include "export/ExportManager.h"
#include "export/ExportRequest.h"
#include "export/PostProcessEffect.h"
#include "ui/KeyHandler.h"

#include <QImage>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;

namespace VEXO::Utilities::Export {

class ExportModalEffectButton;
class ExportModalFormatButton;

// The export dialog: a preview of what is exported, the formats it can take (a case: PNG or
// PDF; pages: PNG, PDF or MP4), the image effects with their adjustments, and for a case the
// row that also imports the picture into the project's store. Its export button hands the
// request to `Hooks::run` (the dispatch); the dialog stays up, disabled, until that ends.
//
// The preview is the rig's capture (effect NONE at neutral adjustments) drawn through the
// very material the rig's pass uses, so what the user sees is what the export writes.
class ExportModal : public QWidget {
    Q_OBJECT
public:
    using Pass = Utilities::Effect::PostProcessEffect;
    using Effect = Pass::Effect;
    using Pages = ExportManager::Pages;
    using Done = std::function<void(const Result&)>;

    struct Hooks {
        // Starts the export; false when it could not start. `done` runs once when it ends.
        std::function<bool(const ExportRequest& request, bool share, Done done)> run;
        // Closes the dialog (the modal manager's dismiss).
        std::function<void()> dismiss;
    };

    static constexpr int SliderMax = 200;

    ExportModal(ExportManager& rig, std::shared_ptr<Pass> effect, QWidget* parent = nullptr);
    ~ExportModal() override;

    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    // Export of the focused case (the first page holds it).
    void SetPages(Pages pageList, const QUuid& caseId, bool share);
    // Export of the page or of every page; the share action too.
    void SetPages(Pages pageList, bool share);

    void UpdateEffect(Effect effect);
    void RefreshSliders();
    void UpdateSaturation(float f);
    void UpdateContrast(float f);
    void UpdateBrightness(float f);
    void UpdateLineWitdh(float f);
    void UpdateFormat(ExportFormat format);
    void SetAsAnimated(int);
    void SetAsPDF(int);
    void SetAsIMG(int);
    void RefreshFormat();
    void ImportAfterward(bool b);
    void DisplayMainPanel();
    void DisplayEffectPanel();
    void NextEffect();
    void PreviousEffect();
    // The export button (and the confirm key while the effect panel is shown).
    void ManageExport();

    Effect CurrentEffect() const { return currentEffect; }
    ExportFormat CurrentFormat() const { return currentFormat; }
    bool IsAnimated() const { return isAnimated; }
    bool IsPdf() const { return isPdf; }
    bool ImportsAfterward() const { return importAfterward; }
    bool SharesAfterExport() const { return shareAfterExport; }
    const QUuid& CaseId() const { return caseId; }
    const Pages& PagesToExport() const { return pagesToExport; }
    int CurrentEffectId() const { return currentEffectId; }
    bool MainPanelShown() const { return mainPanelAlpha == 1.0; }
    bool Exporting() const { return exporting; }
    // The preview as shown: the capture through the current material.
    const QImage& PreviewImage() const { return shownPreview; }
    const std::vector<ExportModalEffectButton*>& EffectButtons() const { return buttons; }
    const std::vector<ExportModalFormatButton*>& FormatButtons() const { return formats; }
    // The small picture of one effect (its button's).
    QImage EffectSprite(Effect effect) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildLayout();
    void SetPreview(QImage capture);
    void RedrawPreview();
    // What both SetPages do first: the pages, the case, the share choice, the standard effect
    // back in the rig.
    void Begin(Pages pageList, const QUuid& caseId, bool share);
    void RefreshTexts();
    void SetExporting(bool on);

    ExportManager& rig;
    std::shared_ptr<Pass> effect;
    Hooks hooks_;

    QWidget* mainPanel = nullptr;
    QWidget* effectPanel = nullptr; // the phone carousel's panel; absent on the full layout
    double mainPanelAlpha = 1.0;
    QSlider* saturation = nullptr;
    QSlider* contrast = nullptr;
    QSlider* brightness = nullptr;
    QSlider* lineWidth = nullptr;
    QWidget* adjustments = nullptr;
    QWidget* lineWidthRow = nullptr;
    QLabel* preview = nullptr;
    QLabel* title = nullptr;
    QLabel* what = nullptr;
    QWidget* toggle = nullptr;
    QCheckBox* toggleBox = nullptr;
    QPushButton* exportButton = nullptr;
    QPushButton* closeButton = nullptr;

    QImage currentImage;  // the capture, scaled to the preview's box
    QImage spriteSource;  // a smaller copy for the effect buttons
    QImage shownPreview;
    quint64 shownVersion = ~quint64(0);
    Effect shownEffect = Effect::NONE;

    bool isAnimated = false;
    bool isPdf = false;
    bool importAfterward = false;
    QUuid caseId;
    int currentEffectId = 0;
    ExportFormat currentFormat = ExportFormat::PNG;
    Pages pagesToExport;
    Effect currentEffect = Effect::NONE;
    std::vector<ExportModalEffectButton*> buttons;
    std::vector<ExportModalFormatButton*> formats;
    bool shareAfterExport = false;
    bool exporting = false;

    std::vector<UI::KeyHandler> keys;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

} // namespace VEXO::Utilities::Export
