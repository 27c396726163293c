#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VEXO"));
    QMainWindow window;
    window.resize(1366, 768);
    window.show();
    return app.exec();
}
