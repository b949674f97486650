// The owner of program-wide values: run states and named services.

#include "AppContext.h"

#include <QtTest>

namespace {

QStringList *g_log = nullptr;

template <int N> struct Logged {
    ~Logged()
    {
        if (g_log)
            *g_log << QStringLiteral("state %1").arg(N);
    }
};

class Greeter {
public:
    virtual ~Greeter() = default;
    virtual QString name() const = 0;
};

class NamedGreeter : public Greeter {
public:
    explicit NamedGreeter(QString n) : m_name(std::move(n)) {}
    ~NamedGreeter() override
    {
        if (g_log)
            *g_log << QStringLiteral("service ") + m_name;
    }
    QString name() const override { return m_name; }

private:
    QString m_name;
};

class Other {
public:
    virtual ~Other() = default;
};

} // namespace

class TestContext : public QObject {
    Q_OBJECT
private slots:
    void statesGoInReverseOrderOfCreation();
    void servicesAreFoundReplacedAndWithdrawn();
};

void TestContext::statesGoInReverseOrderOfCreation()
{
    QStringList log;
    g_log = &log;
    {
        AppContext ctx;
        ctx.state<Logged<2>>();
        ctx.state<Logged<1>>();
        ctx.state<Logged<3>>();
        ctx.state<Logged<1>>(); // made once
        ctx.provide<Greeter>(std::make_unique<NamedGreeter>(QStringLiteral("a")));
    }
    g_log = nullptr;
    // Services first (they may use the states), then the states, last made first.
    QCOMPARE(log, (QStringList{"service a", "state 3", "state 1", "state 2"}));
}

void TestContext::servicesAreFoundReplacedAndWithdrawn()
{
    QStringList log;
    g_log = &log;
    AppContext ctx;
    QVERIFY(!ctx.service<Greeter>());
    ctx.provide<Greeter>(std::make_unique<NamedGreeter>(QStringLiteral("first")));
    QCOMPARE(ctx.service<Greeter>()->name(), QStringLiteral("first"));
    QVERIFY(!ctx.service<Other>());

    // A later registration replaces the earlier one, which goes at once.
    NamedGreeter fake(QStringLiteral("fake"));
    ctx.provide<Greeter>(&fake);
    QCOMPARE(log, QStringList{"service first"});
    QCOMPARE(ctx.service<Greeter>(), static_cast<Greeter *>(&fake));

    // One owned by the caller is left to the caller.
    ctx.withdraw<Greeter>();
    QVERIFY(!ctx.service<Greeter>());
    QCOMPARE(log, QStringList{"service first"});
    g_log = nullptr;
}

QTEST_MAIN(TestContext)
#include "tst_context.moc"
