#pragma once

class QRegularExpression;
class QValidator;

// A validator of expression that any number of inputs may share, made once
// per expression and pattern options for the whole run (it belongs to the
// application). A validator compiles its expression when it first checks a
// text, which costs far more than the check itself: inputs made again at
// every login (the partition pages' names, the address inputs) share one.
const QValidator *sharedValidator(const QRegularExpression &expression);
