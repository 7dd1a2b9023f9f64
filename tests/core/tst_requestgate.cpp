#include "core/requestgate.h"

#include <QNetworkReply>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using namespace Ombrel;

namespace {

// A reply that finishes when told, as often as told.
class FakeReply : public QNetworkReply
{
public:
    explicit FakeReply(const QUrl &address, QObject *parent)
        : QNetworkReply(parent)
    {
        setUrl(address);
        open(QIODevice::ReadOnly);
    }
    void abort() override { finish(); }
    void finish()
    {
        setFinished(true);
        emit finished();
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

// A gate, and what it sent, in the order it sent it.
struct Sent {
    RequestGate gate;
    QObject owner;
    const QUrl server{QStringLiteral("http://files.test/")};
    std::vector<QPointer<FakeReply>> replies;
    QStringList addresses;

    std::function<QNetworkReply *()> sender(const QString &address)
    {
        return [this, address]() {
            auto *reply = new FakeReply(QUrl(address), &owner);
            replies.emplace_back(reply);
            addresses.append(address);
            return reply;
        };
    }
    // Asks for "f0".."f<count - 1>" on the server.
    void ask(int count)
    {
        for (int index = 0; index < count; ++index)
            gate.send(server, &owner, sender(QStringLiteral("f%1").arg(index)));
    }
};

} // namespace

// The downloader's gate in front of its network manager: as many requests to one server at once
// as Qt opens connections to it, the rest sent in the order asked for as connections free, and
// nothing sent for an owner gone.
class TestRequestGate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countsEachServerApart_data();
    void countsEachServerApart();
    void sendsWhatWaitsInOrder();
    void skipsWhatIsNoLongerAskedFor();
    void freesAConnectionOnce_data();
    void freesAConnectionOnce();
    void neverSendsMoreThanItsConnections_data();
    void neverSendsMoreThanItsConnections();
    void mixedOrders_data();
    void mixedOrders();
};

// Eight requests: those for one server (as Qt groups connections) share its six.
void TestRequestGate::countsEachServerApart_data()
{
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<int>("sentAtOnce");
    const auto eight = [](const QString &first, const QString &second) {
        QStringList addresses;
        for (int index = 0; index < 8; ++index)
            addresses.append((index % 2 ? second : first) + QStringLiteral("/f%1.pdf").arg(index));
        return addresses;
    };
    QTest::newRow("one server, other paths") << eight(QStringLiteral("http://files.test/a"), QStringLiteral("http://files.test/b")) << 6;
    QTest::newRow("default port written or not") << eight(QStringLiteral("http://files.test"), QStringLiteral("http://files.test:80")) << 6;
    QTest::newRow("host in another case") << eight(QStringLiteral("http://files.test"), QStringLiteral("http://FILES.test")) << 6;
    QTest::newRow("two ports") << eight(QStringLiteral("http://files.test"), QStringLiteral("http://files.test:8080")) << 8;
    QTest::newRow("two schemes") << eight(QStringLiteral("http://files.test"), QStringLiteral("https://files.test")) << 8;
    QTest::newRow("two hosts") << eight(QStringLiteral("http://files.test"), QStringLiteral("http://other.test")) << 8;
}

void TestRequestGate::countsEachServerApart()
{
    QFETCH(QStringList, addresses);
    QFETCH(int, sentAtOnce);
    Sent sent;
    for (const QString &address : addresses)
        sent.gate.send(QUrl(address), &sent.owner, sent.sender(address));
    QCOMPARE(sent.addresses.size(), sentAtOnce);
    QCOMPARE(sent.gate.waiting(QUrl(addresses.first())), 8 - sentAtOnce);
}

void TestRequestGate::sendsWhatWaitsInOrder()
{
    Sent sent;
    sent.ask(9);
    QCOMPARE(sent.addresses.size(), 6);
    sent.replies.at(3)->finish();
    // A request asked for once a connection is free, while others wait, goes after them.
    sent.gate.send(sent.server, &sent.owner, sent.sender(QStringLiteral("late")));
    QCOMPARE(sent.addresses.size(), 6);
    QTRY_COMPARE(sent.addresses.size(), 7);
    sent.replies.at(0)->finish();
    sent.replies.at(1)->finish();
    QTRY_COMPARE(sent.addresses.size(), 9);
    QCOMPARE(sent.addresses.mid(6), (QStringList{QStringLiteral("f6"), QStringLiteral("f7"), QStringLiteral("f8")}));
    QCOMPARE(sent.gate.sending(sent.server), 6);
    QCOMPARE(sent.gate.waiting(sent.server), 1);
    sent.replies.at(2)->finish();
    QTRY_COMPARE(sent.addresses.last(), QStringLiteral("late"));
    QCOMPARE(sent.gate.waiting(sent.server), 0);
}

// An owner gone, or a request with nothing to send any more, takes no connection: the next one
// goes in its place.
void TestRequestGate::skipsWhatIsNoLongerAskedFor()
{
    Sent sent;
    sent.ask(6);
    auto gone = std::make_unique<QObject>();
    sent.gate.send(sent.server, gone.get(), sent.sender(QStringLiteral("gone")));
    int asked = 0;
    sent.gate.send(sent.server, &sent.owner, [&asked]() -> QNetworkReply * {
        ++asked;
        return nullptr;
    });
    sent.gate.send(sent.server, &sent.owner, sent.sender(QStringLiteral("next")));
    gone.reset();
    sent.replies.at(0)->finish();
    QTRY_COMPARE(sent.addresses.last(), QStringLiteral("next"));
    QCOMPARE(asked, 1);
    QVERIFY(!sent.addresses.contains(QStringLiteral("gone")));
    QCOMPARE(sent.gate.sending(sent.server), 6);
    QCOMPARE(sent.gate.waiting(sent.server), 0);
}

// However a reply ends, twice over or deleted unfinished, it gives back one connection.
void TestRequestGate::freesAConnectionOnce_data()
{
    QTest::addColumn<bool>("deleted");
    QTest::newRow("finished twice") << false;
    QTest::newRow("finished, then deleted") << true;
}

void TestRequestGate::freesAConnectionOnce()
{
    QFETCH(bool, deleted);
    Sent sent;
    sent.ask(8);
    sent.replies.at(0)->finish();
    if (deleted)
        delete sent.replies.at(0);
    else
        sent.replies.at(0)->finish();
    QTRY_COMPARE(sent.addresses.size(), 7);
    QTest::qWait(20);
    QCOMPARE(sent.addresses.size(), 7);
    QCOMPARE(sent.gate.sending(sent.server), 6);
    // Deleted without finishing, a reply gives its connection back all the same.
    delete sent.replies.at(1);
    QTRY_COMPARE(sent.addresses.size(), 8);
    QCOMPARE(sent.gate.sending(sent.server), 6);
}

// A request whose sending asks for another (a chain's next file) while a connection is free, or
// takes away a request that waits or a reply that is out: at no time more requests out to the
// server than its connections, each sent once, and nothing left counted at the end.
void TestRequestGate::neverSendsMoreThanItsConnections_data()
{
    QTest::addColumn<int>("sentBefore");
    QTest::addColumn<QString>("inTheSending");
    QTest::newRow("asks for another, five out") << 5 << QStringLiteral("ask");
    QTest::newRow("asks for another, four out") << 4 << QStringLiteral("ask");
    QTest::newRow("asks for another and finishes one out, five out") << 5 << QStringLiteral("ask finish");
    QTest::newRow("finishes one out, six out") << 6 << QStringLiteral("finish");
    QTest::newRow("deletes the next one's owner, six out") << 6 << QStringLiteral("unown");
    QTest::newRow("deletes a reply out, six out") << 6 << QStringLiteral("delete");
}

void TestRequestGate::neverSendsMoreThanItsConnections()
{
    QFETCH(int, sentBefore);
    QFETCH(QString, inTheSending);
    Sent sent;
    sent.ask(sentBefore);
    int most = 0;
    const auto out = [&sent]() { return sent.gate.sending(sent.server); };
    auto nextOwner = std::make_unique<QObject>();
    const QStringList actions = inTheSending.split(QLatin1Char(' '));
    // Sends "x", which asks for "y" and acts as the row says.
    sent.gate.send(sent.server, &sent.owner, [&]() -> QNetworkReply * {
        QNetworkReply *reply = sent.sender(QStringLiteral("x"))();
        most = qMax(most, out());
        if (actions.contains(QStringLiteral("ask")))
            sent.gate.send(sent.server, &sent.owner, sent.sender(QStringLiteral("y")));
        most = qMax(most, out());
        if (actions.contains(QStringLiteral("finish")))
            sent.replies.at(0)->finish();
        if (actions.contains(QStringLiteral("unown")))
            nextOwner.reset();
        if (actions.contains(QStringLiteral("delete")))
            delete sent.replies.at(1);
        return reply;
    });
    sent.gate.send(sent.server, nextOwner.get() ? nextOwner.get() : &sent.owner, sent.sender(QStringLiteral("after")));
    most = qMax(most, out());
    // Six out: "x" waits, and goes out once one of them finishes.
    if (sentBefore >= RequestGate::qtConnectionsPerServer)
        sent.replies.at(2)->finish();
    QTRY_VERIFY(sent.addresses.contains(QStringLiteral("x")));
    most = qMax(most, out());
    QVERIFY2(most <= RequestGate::qtConnectionsPerServer, qPrintable(QStringLiteral("%1 out at once").arg(most)));
    QVERIFY(out() <= RequestGate::qtConnectionsPerServer);
    // Every reply out finished, one at a time: what waits goes out, each once, never more at once.
    for (int round = 0; round < 20; ++round) {
        for (const QPointer<FakeReply> &reply : sent.replies) {
            if (reply && !reply->isFinished()) {
                reply->finish();
                break;
            }
        }
        QTest::qWait(5);
        QVERIFY(out() <= RequestGate::qtConnectionsPerServer);
    }
    QCOMPARE(out(), 0);
    QCOMPARE(sent.gate.waiting(sent.server), 0);
    QCOMPARE(sent.addresses.removeDuplicates(), 0);
    QVERIFY(sent.addresses.contains(QStringLiteral("x")));
    QCOMPARE(sent.addresses.contains(QStringLiteral("y")), actions.contains(QStringLiteral("ask")));
    QCOMPARE(sent.addresses.contains(QStringLiteral("after")), !actions.contains(QStringLiteral("unown")));
}

// Orders of events drawn from a seed on two servers: requests asked for (some asking for another
// as they go out, some with nothing to send any more), replies finished (some twice), deleted
// finished or not, owners deleted while their requests wait. At every turn no more than six out to
// a server; in the end every request whose owner lived went out once, none whose owner went before
// its turn, and the gate counts nothing.
void TestRequestGate::mixedOrders_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 40; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestRequestGate::mixedOrders()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    RequestGate gate;
    const QList<QUrl> servers{QUrl(QStringLiteral("http://files.test/")), QUrl(QStringLiteral("http://files.test:8080/"))};
    QObject repliesOwner;
    std::vector<QPointer<FakeReply>> replies;
    std::vector<std::unique_ptr<QObject>> owners;
    QHash<int, int> sentTimes;   // request -> times sent
    QSet<int> ownerGoneFirst;    // requests whose owner went before they were sent
    QHash<int, QObject *> ownerOf;
    int next = 0;
    int most = 0;
    std::function<void(int)> ask;
    ask = [&](int depth) {
        const int id = next++;
        const QUrl server = servers.at(random.bounded(2));
        owners.push_back(std::make_unique<QObject>());
        QObject *owner = owners.back().get();
        ownerOf.insert(id, owner);
        const bool nothing = random.bounded(10) == 0;
        const bool asksMore = depth < 2 && random.bounded(5) == 0;
        gate.send(server, owner, [&, id, server, nothing, asksMore, depth]() -> QNetworkReply * {
            ++sentTimes[id];
            if (asksMore)
                ask(depth + 1);
            most = qMax(most, qMax(gate.sending(servers.at(0)), gate.sending(servers.at(1))));
            if (nothing)
                return nullptr;
            auto *reply = new FakeReply(server, &repliesOwner);
            replies.emplace_back(reply);
            return reply;
        });
    };
    for (int step = 0; step < 300; ++step) {
        switch (random.bounded(6)) {
        case 0:
        case 1:
            ask(0);
            break;
        case 2:
        case 3: {
            std::vector<FakeReply *> out;
            for (const QPointer<FakeReply> &reply : replies) {
                if (reply && (!reply->isFinished() || random.bounded(4) == 0))
                    out.push_back(reply);
            }
            if (!out.empty())
                out.at(random.bounded(int(out.size())))->finish();
            break;
        }
        case 4: {
            std::vector<FakeReply *> alive;
            for (const QPointer<FakeReply> &reply : replies) {
                if (reply)
                    alive.push_back(reply);
            }
            if (!alive.empty())
                delete alive.at(random.bounded(int(alive.size())));
            break;
        }
        case 5: {
            if (owners.empty())
                break;
            const int at = random.bounded(int(owners.size()));
            if (!owners.at(at))
                break;
            for (auto it = ownerOf.constBegin(); it != ownerOf.constEnd(); ++it) {
                if (it.value() == owners.at(at).get() && !sentTimes.contains(it.key()))
                    ownerGoneFirst.insert(it.key());
            }
            owners.at(at).reset();
            break;
        }
        }
        most = qMax(most, qMax(gate.sending(servers.at(0)), gate.sending(servers.at(1))));
        if (random.bounded(3) == 0)
            QCoreApplication::processEvents();
        QVERIFY2(most <= RequestGate::qtConnectionsPerServer, qPrintable(QStringLiteral("%1 out at once at step %2").arg(most).arg(step)));
    }
    // Everything out finishes until nothing waits.
    for (int round = 0; round < 2000; ++round) {
        bool any = false;
        for (const QPointer<FakeReply> &reply : replies) {
            if (reply && !reply->isFinished()) {
                reply->finish();
                any = true;
                break;
            }
        }
        QCoreApplication::processEvents();
        most = qMax(most, qMax(gate.sending(servers.at(0)), gate.sending(servers.at(1))));
        if (!any && gate.waiting(servers.at(0)) == 0 && gate.waiting(servers.at(1)) == 0)
            break;
    }
    QVERIFY2(most <= RequestGate::qtConnectionsPerServer, qPrintable(QStringLiteral("%1 out at once").arg(most)));
    for (const QUrl &server : servers) {
        QCOMPARE(gate.waiting(server), 0);
        QCOMPARE(gate.sending(server), 0);
    }
    for (int id = 0; id < next; ++id) {
        if (ownerGoneFirst.contains(id))
            QVERIFY2(!sentTimes.contains(id), qPrintable(QStringLiteral("request %1 sent for an owner gone").arg(id)));
        else
            QVERIFY2(sentTimes.value(id) == 1, qPrintable(QStringLiteral("request %1 sent %2 times").arg(id).arg(sentTimes.value(id))));
    }
}

QTEST_GUILESS_MAIN(TestRequestGate)
#include "tst_requestgate.moc"
