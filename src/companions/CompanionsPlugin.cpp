// The entry of the companions' module, which the program loads when a companion is first
// needed.
#include "Companions.h"
#include "CompanionsBuild.h"
#include "ProgramCompanions.h"

#include <QObject>

class CompanionsPlugin : public QObject, public CompanionsFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KESTROVANE_COMPANIONS_BUILD_IID)
    Q_INTERFACES(CompanionsFactory)

public:
    std::unique_ptr<Companions> create(dice::UniformSource& dice) override {
        return std::make_unique<ProgramCompanions>(dice);
    }
};

#include "CompanionsPlugin.moc"
