/*
 * Keeps the failure text as a QString from construction, so whatHappened() returns it unchanged;
 * the subclasses inherit these constructors and differ only in the type a catch clause can select.
 */
#include "xova_exception.h"

xova_exception::xova_exception(const char *message) : m_data(QString::fromLatin1(message)) {}

xova_exception::xova_exception(const QString &message) : m_data(message) {}

xova_exception::~xova_exception() = default;

QString xova_exception::whatHappened() const
{
    return m_data;
}

not_exists_exception::~not_exists_exception() = default;
bad_format_exception::~bad_format_exception() = default;
unknown_format_exception::~unknown_format_exception() = default;
incorrect_fwtype_exception::~incorrect_fwtype_exception() = default;
availability_of_stamp_data::~availability_of_stamp_data() = default;
