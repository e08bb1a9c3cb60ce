#include "UvbkPlatformFileDialogs.h"

#include <QFileDialog>
#include <QString>

#include <vector>

std::string TvbkOpenDialog::QtFilter(const std::string& AFilter)
{
    // Every second part of the pair list is a mask: the description names it.
    std::vector<std::string> parts;
    std::string part;
    for (char c : AFilter) {
        if (c == '|') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    std::string out;
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        if (!out.empty()) {
            out += ";;";
        }
        out += parts[i];
    }
    return out;
}

bool TvbkOpenDialog::Execute()
{
    QString start = QString::fromStdString(FileName.empty() ? InitialDir : FileName);
    const QString chosen = QFileDialog::getOpenFileName(FParent, QString::fromStdString(Title), start,
                                                        QString::fromStdString(QtFilter(Filter)));
    if (chosen.isEmpty()) {
        return false;
    }
    FileName = chosen.toStdString();
    return true;
}
