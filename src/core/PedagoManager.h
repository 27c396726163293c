#pragma once

#include <QString>

#include <map>
#include <vector>

namespace VEXO {

// Holds the table of educational links by key. The link file is not read yet: loading does
// nothing, so the table stays empty.
class PedagoManager {
public:
    struct PedagoItem {
        QString key;
        QString value;
    };
    struct PedagoData {
        std::vector<PedagoItem> links;
    };

    PedagoManager();
    ~PedagoManager();
    PedagoManager(const PedagoManager&) = delete;
    PedagoManager& operator=(const PedagoManager&) = delete;

    static PedagoManager* Instance();

    void LoadPedagoLinks() {}
    void LoadLinkFromKey(const QString&) {}

    QString linkFileName = QStringLiteral("fiches-pedago.json");
    std::map<QString, QString> linksDictionnary;

private:
    static inline PedagoManager* instance = nullptr;
};

} // namespace VEXO
