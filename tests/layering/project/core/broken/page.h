// A core header that includes a QtWidgets header.
#include <QString>
#include <QtWidgets/QWidget>
