/*
 * Checks that an elastic connection takes its ID from the shared counter, starts at zero apart
 * from its name and a dz of 1000000, and passes through JSON text unchanged. The first test counts
 * IDs, so its objects must be built in the order in which they are compared. The second fills a
 * connection through its setters, then compares the reread copy by its JSON form.
 */
#include <gtest/gtest.h>

#include "core/IDManager.h"
#include "core/Json.h"
#include "structure/ElasticConnection.h"

using namespace Spanwork;

TEST(ElasticConnection, DefaultsAndIds)
{
    // Must be read before either object exists, since their constructors move the counter on.
    const int64_t before = KQSW_IDManager::maxID;
    const ElasticConnection unnamed;
    const ElasticConnection named("弹性连接1");
    EXPECT_EQ(unnamed.id, lowID(before));
    EXPECT_EQ(named.id, lowID(before + 1));
    EXPECT_EQ(named.name, "弹性连接1");
    for (const ElasticConnection* c : {&unnamed, &named}) {
        EXPECT_EQ(c->dz, 1000000.0);
        for (double v : {c->connectPos, c->directionAngle, c->dx, c->dy, c->rx, c->ry, c->rz})
            EXPECT_EQ(v, 0.0);
    }
    EXPECT_EQ(unnamed.name, "");
}

TEST(ElasticConnection, SettersAndName)
{
    ElasticConnection c("E");
    // setNode(seat, component, node, side): the seat comes first.
    c.setNode1("质心", "左边梁", "D0", 0);
    c.setNode2("支座位", "右边梁", "3", 2);
    EXPECT_EQ(c.seat1, "质心");
    EXPECT_EQ(c.seat2, "支座位");
    EXPECT_EQ(c.node1.type, 1);
    EXPECT_EQ(c.node2.type, 0);
    EXPECT_EQ(c.node2.m_select_method, 2);
    // Each half is component.side(node), so 左边梁, side 0 and D0 give 左边梁.0(D0).
    EXPECT_EQ(c.getName(), "左边梁.0(D0)-右边梁.2(3)");

    c.setData(1, 2, 3, 4, 5, 6);
    c.setLinkInfo(0.5, 90.0);
    EXPECT_EQ(c.dx, 1.0);
    EXPECT_EQ(c.dz, 3.0);
    EXPECT_EQ(c.rz, 6.0);
    EXPECT_EQ(c.connectPos, 0.5);
    EXPECT_EQ(c.directionAngle, 90.0);

    ElasticConnection back;
    from_json(json::parse(json(c).dump()), back);
    // back drew an ID of its own when constructed; reading replaces it.
    EXPECT_EQ(back.id, c.id);
    EXPECT_EQ(back.getName(), c.getName());
    EXPECT_EQ(back.seat2, "支座位");
    EXPECT_EQ(json(back), json(c));
}
