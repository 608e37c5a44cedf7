"""General settings, tendons, rebars and transverse models: inheritance,
argument orders, overloads and members of types scripts cannot hold."""

import gc
import unittest

import Spanpy as S
from written import project_file

REBARS = [S.lengthwaysSteelBarItem, S.lengthwaysSteelSideWayBarItem, S.slopeSteelBarItem]


class RebarTest(unittest.TestCase):
    def test_derived_items_are_steel_bar_items(self):
        for cls in REBARS:
            with self.subTest(cls=cls.__name__):
                item = cls()
                self.assertIsInstance(item, S.steelBarItem)
                item.m_name, item.m_steelType = "N1", "HRB400"
                item.addRefPoint("左端线", "底缘线", 50.0, 40.0, 1, 0.0)
                item.addLayoutItem("L1", "梁体中心", 100)
                self.assertEqual((item.m_name, [l.m_refLine for l in item.m_layouts]), ("N1", ["梁体中心"]))
                base = S.steelBarItem()
                base.m_name = "base"
                item.SetBase(base)
                self.assertEqual(item.m_name, "base")
                item.SetBase(cls())  # a derived item is a steelBarItem too
                with self.assertRaises(TypeError):
                    item.SetBase(None)

    def test_add_ref_point_orders(self):
        # steelBarItem: mode before radius; tendons: radius before mode.
        bar = S.steelBarItem()
        bar.addRefPoint("x", "y", 1.0, 2.0, 1, 3.5)
        with self.assertRaises(TypeError):
            bar.addRefPoint("x", "y", 1.0, 2.0, 3.5, 1)
        for cls in (S.tendonItem, S.tendonPW):
            tendon = cls()
            tendon.addRefPoint("x", "y", 1.0, 2.0, 3.5, 1)
            with self.assertRaises(TypeError):
                tendon.addRefPoint("x", "y", 1.0, 2.0, 1, 3.5)

    def test_ref_points_are_not_a_script_type(self):
        for cls in (S.tendonItem, S.tendonPW, S.steelBarItem, S.slopeSteelBarItem):
            item = cls()
            self.assertEqual(item.m_points, ())
            item.addRefPoint("x", "y", 1.0, 2.0, 1, 1)
            with self.assertRaisesRegex(TypeError, "Unable to convert function return value"):
                item.m_points
            item.m_points = []
            self.assertEqual(item.m_points, ())

    def test_sets_store_copies(self):
        bars = S.SteelBar()
        item = S.lengthwaysSteelBarItem()
        item.m_name = "N1"
        item.m_fSpace = 100.0
        bars.addLengthwaysSteelBarItem(item)
        item.m_name = "later"
        stored = bars.m_lengthwaysSteelBarList[0]
        self.assertIsInstance(stored, S.lengthwaysSteelBarItem)
        self.assertEqual((stored.m_name, stored.m_fSpace), ("N1", 100.0))
        stored.addLayoutItem("L", "中线", 1.0)  # an inherited method on a reference
        self.assertEqual(len(bars.m_lengthwaysSteelBarList[0].m_layouts), 1)
        side = S.lengthwaysSteelSideWayBarItem()
        side.addSpace(100)
        bars.addLengthwaysSteelSideWayBarItem(side)
        bars.addSlopeSteelBarItem(S.slopeSteelBarItem())
        bars.addStirrupSteelItem(S.stirrupSteelItem())
        self.assertEqual(bars.m_lengthwaysSteelSideWayBarList[0].m_SpaceVec, [100.0])
        for method in ("addLengthwaysSteelBarItem", "addSlopeSteelBarItem"):
            with self.assertRaises(TypeError):
                getattr(bars, method)(S.lengthwaysSteelSideWayBarItem())
        base = bars.m_lengthwaysSteelBarList[0]
        other = S.lengthwaysSteelBarItem()
        other.SetBase(base)
        self.assertEqual(other.m_name, "N1")

    def test_section_layout_members(self):
        layout = S.steelBarSecLayoutItem()
        layout.m_totalLen = 12
        layout.m_offsetStartVec = [0, 1.5]
        self.assertEqual((layout.m_totalLen, layout.m_offsetStartVec), (12.0, [0.0, 1.5]))

    def test_tendon_sets(self):
        tendon = S.Tendon()
        item = S.tendonItem()
        item.SetTendon("N1", "中线", "钢绞线", "两端张拉")
        item.addTendonLayoutItem("L1", "梁体中心", 0.0, "PW1", "1", 2)
        item.addTendonConnector("D1", 0.5, "左")
        tendon.addtendon(item)
        item.m_name = "later"
        stored = tendon.m_tendonList[0]
        self.assertEqual((stored.m_name, stored.m_layouts[0].m_nStretchBatch, stored.m_layouts[0].m_juxtaposition),
                         ("N1", "1", 2))
        stored.m_tendonConnectors[0].m_dOffset = 2.0
        self.assertEqual(tendon.m_tendonList[0].m_tendonConnectors[0].m_dOffset, 2.0)
        ribs = S.StiffeningRib()
        group = S.stiffeningRibItem()
        group.addRibItem("m", "t", "左")
        ribs.addStiffeningRibList(group)
        ribs.addShearConnectionItem(S.shearConnectionItem())
        self.assertEqual(ribs.m_stiffeningRibList[0].m_ribItem[0].m_layoutSide, "左")


class GeneralTest(unittest.TestCase):
    def test_subdivision_list_takes_only_an_empty_list(self):
        general = S.KQ4ModelGeneral()
        general.SetCalcSetting(1, 0, 2, 0, 0, 1, 0.9, 0, 1, [])
        self.assertEqual((general.m_bInitPos, general.m_dStiffEleStiffAdjustCoeff, general.m_nSubDivType),
                         (1, 0.9, 1))
        for bad in ([1], [(1, 2)], None):
            with self.assertRaises(TypeError):
                general.SetCalcSetting(1, 0, 2, 0, 0, 1, 0.9, 0, 1, bad)
        general.addVecSubDiv(10, 2)
        with self.assertRaisesRegex(TypeError, "Unable to convert function return value"):
            general.m_vecSubDiv

    def test_text_lists_take_a_vector_string_or_any_sequence_of_texts(self):
        # Each writes the same file whichever form the texts come in; a str,
        # a list holding a number and a text the file cannot keep are refused.
        def written(texts):
            model = S.KQ4Model("m")
            model.generalInfo.addComponentGroup("组一", texts)
            model.generalInfo.addNodeSet(texts)
            model.operation.addReactionForce("R", texts)
            return project_file(model)

        expected = written(S.VectorString(["G1", "梁2"]))
        self.assertIn("梁2".encode(), expected)
        for texts in (["G1", "梁2"], ("G1", "梁2"), ["G1", "梁2".encode()]):
            with self.subTest(texts=texts):
                self.assertEqual(written(texts), expected)
        self.assertEqual(written([]), written(S.VectorString()))

        model = S.KQ4Model("m")
        untouched = project_file(model)
        general, operation = model.generalInfo, model.operation
        calls = [lambda t: general.addComponentGroup("g", t), general.addNodeSet,
                 lambda t: operation.addReactionForce("R", t)]
        for bad, error in (("G1", TypeError), (b"G1", TypeError), (["G1", 1], TypeError), ([["G1"]], TypeError),
                           (None, TypeError), (["G😀"], ValueError)):
            for call in calls:
                with self.subTest(bad=bad, call=call):
                    with self.assertRaises(error):
                        call(bad)
        self.assertEqual(project_file(model), untouched)
        general.SetCommonItem("d", "JTG", 1.1, 0.8, "c", "m")
        self.assertEqual(general.m_calcCode, "JTG")


class TransverseModelTest(unittest.TestCase):
    def test_item_type_overloads(self):
        model = S.KQ4TLModel()
        code = 101
        model.SetItemType(code)
        self.assertEqual(code, 101)
        by_code = model.m_ItemTypeStr  # code page 936 in Spancore, str here
        self.assertIsInstance(by_code, str)
        self.assertTrue(by_code)
        model.SetItemType(by_code)
        self.assertEqual(model.m_ItemTypeStr, by_code)
        with self.assertRaises(TypeError):
            model.SetItemType(1.5)
        self.assertEqual(model.m_ItemTypeStr, by_code)

    def test_struct_info_lists(self):
        model = S.KQ4TLModel()
        model.SetStructInfo_GJ(19.5, 0.425, [1.0], [2.0], [3.0], [4.0], [5.0], [6.0], [7.0], [1, 0])
        self.assertEqual((model.m_B, model.m_IR, model.m_Hinge), ([1.0], [7.0], [1, 0]))
        with self.assertRaises(TypeError):
            model.SetStructInfo_GJ(19.5, 0.425, [1.0], [2.0], [3.0], [4.0], [5.0], [6.0], [7.0], [1.5])
        model.SetStructInfo_PY(20, 0.4, 1, [1.0], [2.0], [3.0])
        model.SetStructInfo_GG((1, 2))
        model.SetStructInfo_GM([1.0] * 11)

    def test_members_refer_into_the_model(self):
        model = S.KQ4TLModel()
        live = model.m_LiveLoad_new
        live.addSpecialLoad(140, 1.8)
        live.addDcekLayout("车道", 3.5, 1, 0.0, 0)
        model.m_GMstructdata.beam_num = 5
        del model
        gc.collect()
        self.assertEqual((live.m_vec_specialload[0].m_wheel_weight, live.m_vec_DeckLayouts[0].m_type),
                         (140.0, "车道"))
        special = S.TL_SpecialLoad()
        self.assertEqual((special.m_wheel_weight, special.m_wheel_distance), (0.0, 0.0))


if __name__ == "__main__":
    unittest.main()
