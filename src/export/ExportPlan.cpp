/*
 * Turns an export request into a plan through a chain of early returns, rendering nothing itself.
 * The analytics event is filled first, then the tests run in a fixed order: missing pages, PDF,
 * case, MP4, and pictures as what remains. The order carries meaning: a case PDF must be caught
 * before the case branch, and a case before the MP4 branch. Each return leaves the fields its
 * route does not use at their defaults.
 */
#include "export/ExportPlan.h"

#include "export/ExportFileName.h"
#include "platform/DataFolder.h"
#include "platform/Gallery.h"

#include <QDir>

#include <algorithm>

namespace VEXO::Utilities::Export {

using Format = Serialization::ProjectData::Format;

QString ExportPlan::VideoNameInFolder(const QString& projectName, int pageNumber)
{
    return ExportFileName::WithSuffix(projectName, QStringLiteral("_%1.mp4").arg(pageNumber));
}

QString ExportPlan::PagesAlbum(const QString& projectName)
{
    return Platform::Gallery::ProjectAlbum(projectName);
}

ExportPlan ExportPlan::Make(const ExportRequest& request, const std::function<bool(const QString&)>& libraryNameTaken)
{
    ExportPlan plan;
    const int count = int(request.pages.size());
    const bool isCase = !request.caseId.isNull();
    const bool isPdf = request.format == ExportFormat::PDF;
    const bool isAnimated = request.format == ExportFormat::MP4;
    // An endless project counts as several pages even when it holds one, so it takes the PAGES_
    // routes for pictures and video. The PDF branch looks at the real count instead.
    const bool many = count > 1 || request.projectFormat == Format::INFINITE_SCROLLER;

    plan.analytics.name = QStringLiteral("Export");
    plan.analytics.entries = {
        {QStringLiteral("Type"), isCase ? QStringLiteral("Case") : count > 1 ? QStringLiteral("BD") : QStringLiteral("Planche")},
        {QStringLiteral("Format"), isPdf ? QStringLiteral("PDF") : isAnimated ? QStringLiteral("MP4") : QStringLiteral("PNG")},
    };
    // The plan returned here keeps Route::NOTHING but already has its analytics. The test also
    // guards the front() call and the page pointers read below.
    if (count == 0 || std::find(request.pages.begin(), request.pages.end(), nullptr) != request.pages.end())
        return plan;
    const int pageNumber = request.pages.front()->pageNumber;
    const QString& name = request.projectName;

    // Shared by both PDF routes. The suffixes passed in end in ".pdf", the four characters chopped
    // off for the title.
    const auto planPdf = [&](Route route, const QString& suffix) {
        plan.route = route;
        plan.fileName = ExportFileName::WithSuffix(name, suffix);
        plan.pdfTitle = plan.fileName.chopped(4);
        plan.pdfPath = QDir(Platform::DataFolder::Path()).filePath(plan.fileName);
        plan.showsOverlay = true;
        plan.overlayKey = QStringLiteral("GE_loading_export_asset");
        plan.sharesFile = true;
    };

    if (isPdf && isCase) {
        planPdf(Route::CASE_PDF, QStringLiteral("%1.pdf").arg(pageNumber));
        // A case lies on one page, so only the first page of the request is used.
        plan.pages = {0};
        return plan;
    }
    if (isPdf) {
        // Page 3 alone gives the suffix "3.pdf"; several pages give plain ".pdf".
        planPdf(Route::PAGES_PDF, count == 1 ? QStringLiteral("%1.pdf").arg(pageNumber) : QStringLiteral(".pdf"));
        for (int i = 0; i < count; ++i)
            plan.pages << i;
        return plan;
    }
    if (isCase) {
        // A case is always a picture, MP4 chosen or not.
        plan.route = Route::CASE_PICTURE;
        // The second case in reading order on page 3 gets the suffix "_3_2.png".
        plan.fileName = ExportFileName::WithSuffix(name, QStringLiteral("_%1_%2.png").arg(pageNumber).arg(request.casePosition));
        plan.album = QLatin1String(CaseAlbum);
        plan.pages = {0};
        plan.pictureNames = {plan.fileName};
        if (request.importAfterward) {
            plan.importIntoLibrary = true;
            // The gallery file keeps its name; only the library copy is renamed when that name is
            // taken.
            plan.libraryName = libraryNameTaken ? ExportFileName::Unique(plan.fileName, libraryNameTaken) : plan.fileName;
            plan.libraryAuthor = request.profileName;
        }
        return plan;
    }

    for (int i = 0; i < count; ++i)
        plan.pages << i;
    if (isAnimated) {
        plan.route = many ? Route::PAGES_VIDEO : Route::PAGE_VIDEO;
        // Several pages share one file, named after the first: pages 4 to 6 give the suffix
        // "_4.mp4".
        plan.fileName = VideoNameInFolder(name, pageNumber);
        plan.asksForVideoPath = true;
        plan.showsOverlay = true;
        plan.overlayKey = QStringLiteral("GE_loading_export_asset");
        return plan;
    }
    plan.album = PagesAlbum(name);
    if (many) {
        // Each page under its own id, as the rig names page pictures.
        plan.route = Route::PAGES_PICTURES;
        plan.showsOverlay = true;
        plan.overlayKey = QStringLiteral("GE_loading_export_asset");
        // Names follow the order of plan.pages, so entry i of both lists belongs to the same page.
        // fileName stays empty on this route.
        for (const auto& page : request.pages)
            plan.pictureNames << page->id.toString(QUuid::WithoutBraces) + QStringLiteral(".png");
        return plan;
    }
    plan.route = Route::PAGE_PICTURE;
    plan.fileName = ExportFileName::WithSuffix(name, QStringLiteral("_%1.png").arg(pageNumber));
    plan.pictureNames = {plan.fileName};
    return plan;
}

} // namespace VEXO::Utilities::Export
