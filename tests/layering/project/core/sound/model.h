// A core header: QtCore and QtGui only.
#include <QFont>
#include <QString>
#include "panelsession.h"
