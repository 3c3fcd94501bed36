#include "platform/skinservice.h"

#include <QFile>
#include <QWidget>

void StyleSheetSkins::loadSkin(const QString &path)
{
    m_sheet.clear();
    m_loaded = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return;
    m_sheet = QString::fromUtf8(bytes);
    m_loaded = !m_sheet.trimmed().isEmpty();
}

void StyleSheetSkins::applySkin(QWidget *window)
{
    if (!window || !m_loaded)
        return;
    window->setStyleSheet(m_sheet);
    if (!m_skinned.contains(window))
        m_skinned.append(window);
}

void StyleSheetSkins::removeSkins()
{
    for (const QPointer<QWidget> &window : std::as_const(m_skinned)) {
        if (window)
            window->setStyleSheet(QString());
    }
    m_skinned.clear();
}
