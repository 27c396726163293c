#pragma once

#include "export/ExportRequest.h"
#include "platform/Analytics.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace VEXO::Utilities::Export {

// Where an export request goes, decided before anything is rendered: the route by what is
// exported (a case, one page, several pages or the endless page) and the format, the file and
// album names, the pictures to capture, the analytics event, and whether the case picture also
// joins the picture store. Plain data: the rig and the recorder carry it out.
class ExportPlan {
public:
    enum class Route {
        NOTHING,        // nothing to export (no page)
        CASE_PICTURE,   // the case as a PNG in the gallery album "VEXO" (also when MP4 is chosen)
        CASE_PDF,       // a one-page PDF of the case
        PAGE_PICTURE,   // one page as PNG (slices when taller than the rig's limit)
        PAGES_PICTURES, // every page as PNG into the project's album
        PAGES_PDF,      // every slice of every page, one PDF
        PAGE_VIDEO,     // one page's animation as MP4
        PAGES_VIDEO,    // every page's animation, in reading order, in ONE MP4 file
    };

    Route route = Route::NOTHING;
    Platform::Analytics::Event analytics; // "Export" with "Type" and "Format"
    // The default file name: the picture's, the PDF's, or the video name the save dialog offers.
    QString fileName;
    QString album;       // gallery album of the pictures
    QString pdfPath;     // the PDF in the persistent data folder
    QString pdfTitle;    // the PDF's file name without its extension
    QList<int> pages;    // indexes into the request's pages, in reading order
    // Picture names per planned page, before slicing (ExportFileName::SliceName).
    QStringList pictureNames;
    bool asksForVideoPath = false;
    bool showsOverlay = false;
    QString overlayKey;
    bool sharesFile = false; // the PDF goes to the share sheet once written
    bool importIntoLibrary = false;
    QString libraryName;     // the imported picture's name, made unique in the store
    QString libraryAuthor;

    static constexpr const char* CaseAlbum = "VEXO";

    // `libraryNameTaken` tells whether a picture name is already used in the project's store;
    // without it every name counts as free.
    static ExportPlan Make(const ExportRequest& request,
                           const std::function<bool(const QString&)>& libraryNameTaken = {});

    // The name of a page's video written into a folder: the project name + "_" + page number.
    static QString VideoNameInFolder(const QString& projectName, int pageNumber);
    // "VEXO/" + the project name, the album of page pictures.
    static QString PagesAlbum(const QString& projectName);
};

} // namespace VEXO::Utilities::Export
