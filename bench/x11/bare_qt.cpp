// The yardstick: a bare Qt window of the panel's size with 173 ordinary push buttons.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget w;
  w.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  w.setFixedSize(575, 214);
  for (int i = 0; i < 173; ++i) {
    auto* b = new QPushButton(QString::number(i), &w);
    b->setGeometry(8 + (i % 17) * 33, 8 + (i / 17) * 20, 33, 20);
  }
  w.show();
  return QApplication::exec();
}
