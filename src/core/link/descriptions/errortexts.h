#pragma once

// Texts of the panel's error and result codes (e_m_err): error packets, the
// results of erase and clear commands, and the firmware loader's journal
// events. Plain Russian phrases shown as stored, never translated; for codes
// 1 to 8 and 4000 to 4015 the text is the code's own name. Built once before
// main() runs and never changed.

#include "linkrecords.h"

#include <QString>
#include <QtGlobal>
#include <array>

struct e_m_err_comment_t
{
    // One row of the table: a code and its text.
    struct str
    {
        e_m_err id;
        QString name;
    };

    // Every code has at most one row. These have none: 84, 1000, 2006 to
    // 2009 and 65535.
    static constexpr int rowCount = 151;

    e_m_err_comment_t();

    // The text of a code; a null text for any number no row holds.
    QString text(qint64 code) const;

    // Ascending code, except that 98 (ERR_CALL_NO_ANSWER) follows 116.
    const std::array<str, rowCount> rows;
};
extern const e_m_err_comment_t e_m_err_comment;

// e_m_err_comment.text(code).
QString errorCodeText(qint64 code);
