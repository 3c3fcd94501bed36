#pragma once

#include "platform/registry.h"

#include <QString>

class QWidget;

// Reads the value `SubKeyRef` of the key `KeyName` under `KeyRoot` through the installed registry.
// True when it was read: a text value gives its text (with or without a closing NUL), a 32-bit
// number "&h" and its hexadecimal digits; other types leave `KeyVal` as it was. On failure
// `KeyVal` is empty.
bool GetKeyValue(RegistryKey KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal);

// Where the system information tool would be: its full path, or empty when no registry location
// names it (or the folder named holds no such file).
QString SystemInformationToolPath();

// Starts the system information tool, or tells the user it is unavailable.
void StartSysInfo(QWidget *parent);

QString SystemInformationUnavailableMessage();
