/*
 * Holds fixed sample rows for the proxy tests as C-string constants in one namespace, one constant
 * per list. Each constant is declared inline, so every file that includes the header shares one
 * definition. Rows are set out to give a proxy awkward input: columns left out of some rows, keys
 * and dates not in sorted order, labels that mix capitals, lower case and accents, and rows marked
 * canceled, deleted or removed. Several lists reuse the same key texts, such as the room keys
 * 'aa-bb11' and 'cc22' in keys and roomClosings, or client 'c1' across orders, stays, contracts
 * and packs.
 */
#pragma once
// Rows of the lists the proxy tests share: a few rows of each, holding the columns a proxy reads,
// given as JSON array texts (single quotes stand for double quotes).

namespace ProxyScenes {

// Three tags whose labels start with a lower-case letter ('urgent', 'agité') and a capital
// ('Calme'), one of them holding an accented character.
inline const char *const tags = "[{'tag_guid':'t1','tag_label':'urgent'},{'tag_guid':'t2','tag_label':'Calme'},"
                                "{'tag_guid':'t3','tag_label':'agité'}]";

// Keys k1 and k3 share parent 'aa-bb11' and k2 has 'cc22'. Authors split as s1 for k1 and k2, s2
// for k3. The taken flag is true, false, true, and k4 carries only a guid and a label, with no
// parent, author or taken column.
inline const char *const keys = "["
    "{'parentkey_guid':'k1','parentkey_label':'Maison','parentkey_parent':'aa-bb11','parentkeyuse_author':'s1',"
    "'parentkeyuse_taken':true},"
    "{'parentkey_guid':'k2','parentkey_label':'garage','parentkey_parent':'cc22','parentkeyuse_author':'s1',"
    "'parentkeyuse_taken':false},"
    "{'parentkey_guid':'k3','parentkey_label':'Portail','parentkey_parent':'aa-bb11','parentkeyuse_author':'s2',"
    "'parentkeyuse_taken':true},"
    "{'parentkey_guid':'k4','parentkey_label':'Cave'}]";

// Owner u1 has three feeds (f1, f2, f4) and u2 has one. Only f2 sets the removal flag; the others
// leave that column out rather than setting it false.
inline const char *const feeds = "["
    "{'feed_id':'f1','feed_owner':'u1','feed_title':'Pension'},"
    "{'feed_id':'f2','feed_owner':'u1','feed_title':'balades','feed_removal':true},"
    "{'feed_id':'f3','feed_owner':'u2','feed_title':'Cours'},"
    "{'feed_id':'f4','feed_owner':'u1','feed_title':'agility'}]";

// Durations 7, 3, 5 appear out of order. Each row sets a different mix of species flags: dogs and
// cats, horses only, others and dogs. A flag that does not apply is left out, not written as
// false.
inline const char *const rebates = "["
    "{'reduc_guid':'r7','reduc_duration':7,'reduc_for_dogs':true,'reduc_for_cats':true},"
    "{'reduc_guid':'r3','reduc_duration':3,'reduc_for_horses':true},"
    "{'reduc_guid':'r5','reduc_duration':5,'reduc_for_others':true,'reduc_for_dogs':true}]";

// Two DOG fees come heavier first (20.5 then 10), and the 20.5 weight is the only fractional
// number. Guids run f2, f1, f3, so row order is not guid order.
inline const char *const fees = "["
    "{'fee_guid':'f2','fee_animal':'DOG','fee_weight':20.5},"
    "{'fee_guid':'f1','fee_animal':'DOG','fee_weight':10},"
    "{'fee_guid':'f3','fee_animal':'CAT','fee_weight':4}]";

// One class for each of three pet types (DOG, HORSE, CAT), with titles in mixed case ('Suite',
// 'box', 'Chatterie').
inline const char *const classes = "["
    "{'class_guid':'c1','class_title':'Suite','class_pet_type':'DOG'},"
    "{'class_guid':'c2','class_title':'box','class_pet_type':'HORSE'},"
    "{'class_guid':'c3','class_title':'Chatterie','class_pet_type':'CAT'}]";

// Class k1 has base prices for 2024 and 2023, listed newest first. Class k2 has one for 2022.
inline const char *const basePrices = "["
    "{'bp_guid':'b24','bp_class':'k1','bp_year':2024},{'bp_guid':'b23','bp_class':'k1','bp_year':2023},"
    "{'bp_guid':'b22','bp_class':'k2','bp_year':2022}]";

// Class k1 owns p1 and p2, class k2 owns p3. Titles mix case and include accented and spaced text
// ('journée', 'Nuit été').
inline const char *const prices = "["
    "{'price_guid':'p1','price_title':'Nuit','price_class':'k1'},"
    "{'price_guid':'p2','price_title':'journée','price_class':'k1'},"
    "{'price_guid':'p3','price_title':'Nuit été','price_class':'k2'}]";

// Discount counts for class k1 are 3 and 5, with k2's row (2) placed between them, so the rows for
// one class are not next to each other.
inline const char *const discounts = "["
    "{'discount_guid':'d3','discount_class':'k1','discount_number':3},"
    "{'discount_guid':'d2','discount_class':'k2','discount_number':2},"
    "{'discount_guid':'d5','discount_class':'k1','discount_number':5}]";

// Options o1 and o3 set the usable flag. o2 leaves that column out entirely.
inline const char *const options = "["
    "{'opt_guid':'o1','opt_title':'Toilettage','opt_usable':true},"
    "{'opt_guid':'o2','opt_title':'balade'},"
    "{'opt_guid':'o3','opt_title':'Bain','opt_usable':true}]";

// Validity windows cover each shape: june has start and end, open has only a start, old has only
// an end, fall has both. The lower-case first letter of 'automne' sits beside capitalised titles.
inline const char *const promos = "["
    "{'offer_guid':'june','offer_title':'Juin','offer_valid_start':'2024-06-01','offer_valid_end':'2024-06-30'},"
    "{'offer_guid':'open','offer_title':'Ouverture','offer_valid_start':'2024-06-10'},"
    "{'offer_guid':'old','offer_title':'Hiver','offer_valid_end':'2024-02-28'},"
    "{'offer_guid':'fall','offer_title':'automne','offer_valid_start':'2024-09-01','offer_valid_end':'2024-11-30'}]";

// x0 has no first day. The dated rows are in reverse date order: x2 (December) comes before x1
// (March).
inline const char *const extraSchedules = "["
    "{'extrasched_guid':'x2','extrasched_title':'Noël','extrasched_first_day':'2024-12-24'},"
    "{'extrasched_guid':'x0','extrasched_title':'Sans date'},"
    "{'extrasched_guid':'x1','extrasched_title':'Pâques','extrasched_first_day':'2024-03-31'}]";

// Room 'aa-bb11' has two closings listed latest first (rc2 in May, then rc1 in January). Room
// 'cc22' has one in February.
inline const char *const roomClosings = "["
    "{'roomcal_guid':'rc2','roomcal_room':'aa-bb11','roomcal_start':'2024-05-01'},"
    "{'roomcal_guid':'rc1','roomcal_room':'aa-bb11','roomcal_start':'2024-01-01'},"
    "{'roomcal_guid':'rc3','roomcal_room':'cc22','roomcal_start':'2024-02-01'}]";

// Pet 'rex' has options o1 and o3 and 'milou' has o2, so one pet's rows are split by another pet's
// row.
inline const char *const resaOptions = "["
    "{'resaopt_guid':'o1','resaopt_pet':'rex','resaopt_title':'Bain'},"
    "{'resaopt_guid':'o2','resaopt_pet':'milou','resaopt_title':'balade'},"
    "{'resaopt_guid':'o3','resaopt_pet':'rex','resaopt_title':'Toilettage'}]";

// m0 carries no start date. The dated rooms are out of order: m2 (the 12th) comes before m1 (the
// 10th).
inline const char *const resaRooms = "["
    "{'resaroom_guid':'m2','resaroom_start':'2024-06-12'},{'resaroom_guid':'m0'},"
    "{'resaroom_guid':'m1','resaroom_start':'2024-06-10'}]";

// One bill for each module seen here, HOTEL twice. Remaining amounts come as text in several
// forms: a dot decimal with currency, a comma decimal with currency, a bare number. Each bill
// points to its source through a different column (bill_resa, bill_order, bill_training_contract,
// bill_contract with bill_parent_training_pack). b3 is canceled, and b4 has no date.
inline const char *const bills = "["
    "{'bill_guid':'b1','bill_module':'HOTEL','bill_remain_ttc':'12.50 EUR','bill_date':'2021-03-04','bill_number':1,"
    "'bill_resa':'r1','resa_parent':'c1'},"
    "{'bill_guid':'b2','bill_module':'SHOP','bill_remain_ttc':'0.00 EUR','bill_date':'2021-12-31','bill_number':2,"
    "'bill_order':'o1'},"
    "{'bill_guid':'b3','bill_module':'HOTEL','bill_remain_ttc':'','bill_canceled':true,'bill_date':'2022-01-01',"
    "'bill_number':3},"
    "{'bill_guid':'b4','bill_module':'TRAINER','bill_remain_ttc':'12,50 EUR','bill_number':4,"
    "'bill_training_contract':'tc'},"
    "{'bill_guid':'b5','bill_module':'SITTER','bill_remain_ttc':'7','bill_date':'2021-03-31','bill_number':5,"
    "'bill_contract':'k','bill_parent_training_pack':'tp'}]";

// Receipt t2 is canceled and has no order. t3 has an order but no date. Clients are c1 for t1 and
// t3, c2 for t2.
inline const char *const receipts = "["
    "{'receipt_guid':'t1','receipt_date':'2023-05-01','receipt_number':1,'receipt_order':'o1','order_client':'c1'},"
    "{'receipt_guid':'t2','receipt_date':'2023-06-01','receipt_number':2,'receipt_canceled':true,'order_client':'c2'},"
    "{'receipt_guid':'t3','receipt_number':3,'receipt_order':'o3','order_client':'c1'}]";

// Order 'basket' is number 0 and holds only a first name. o1 is placed and withdrawn, o2 placed
// only, o3 canceled with a crediting bill, o4 withdrawn with no placed date. Bill guids b2, b3 and
// b4 are also rows of bills.
inline const char *const orders = "["
    "{'order_guid':'basket','order_number':0,'order_client':'c1','parentinfo_firstname':'Jeanne'},"
    "{'order_guid':'o1','order_number':1,'order_client':'c1','parentinfo_lastname':'Dupont','order_remain':10,"
    "'order_placed':'2024-01-01 10:00:00','order_withdrawn':'2024-01-02 10:00:00'},"
    "{'order_guid':'o2','order_number':2,'order_client':'c2','parentinfo_lastname':'Martin','order_remain':5,"
    "'order_placed':'2024-01-01 10:00:00','bill_guid':'b2'},"
    "{'order_guid':'o3','order_number':3,'order_client':'c2','order_canceled':'2024-01-03 10:00:00','bill_guid':'b3',"
    "'bill_crediting':true},"
    "{'order_guid':'o4','order_number':4,'order_client':'c3','order_withdrawn':'2024-01-02 10:00:00','bill_guid':'b4'}]";

// Accept flags vary per category: v2 takes both dogs and cats, while v1, v3 and v4 take one kind
// each. The title 'Écurie' starts with an accented capital.
inline const char *const visitCategories = "["
    "{'visitcat_guid':'v1','visitcat_title':'Visite chien','visitcat_accept_dog':true},"
    "{'visitcat_guid':'v2','visitcat_title':'chats et chiens','visitcat_accept_dog':true,'visitcat_accept_cat':true},"
    "{'visitcat_guid':'v3','visitcat_title':'Écurie','visitcat_accept_horse':true},"
    "{'visitcat_guid':'v4','visitcat_title':'NAC','visitcat_accept_other':true}]";

// Category 'va' has two packs (quantities 10 and 2) separated by the 'vz' row, and both 'va' rows
// repeat the same category title.
inline const char *const visitPacks = "["
    "{'visitpack_guid':'a10','visitpack_visitcat':'va','visitcat_title':'accueil','visitpack_quantity':10},"
    "{'visitpack_guid':'z5','visitpack_visitcat':'vz','visitcat_title':'Zen','visitpack_quantity':5},"
    "{'visitpack_guid':'a2','visitpack_visitcat':'va','visitcat_title':'accueil','visitpack_quantity':2}]";

// Category 'va' has services w1 and w3, with 'vb' between them. Titles mix lower-case ('repas')
// and capitalised ('Brossage', 'Arrosage') first letters.
inline const char *const visitServices = "["
    "{'visitserv_guid':'w1','visitserv_visitcat':'va','service_title':'repas'},"
    "{'visitserv_guid':'w2','visitserv_visitcat':'vb','service_title':'Brossage'},"
    "{'visitserv_guid':'w3','visitserv_visitcat':'va','service_title':'Arrosage'}]";

// Remaining quantities are 3, 0 and -1, so zero and negative stock both appear. Client c1 owns ps1
// and ps3. Payment dates (March, May, April) are not in row order.
inline const char *const parentServicePacks = "["
    "{'parentservpack_guid':'ps1','parentservpack_parent':'c1','service_title':'Promenade',"
    "'parentservpack_remain_qty':3,'parentservpack_pay_done':'2024-03-01 10:00:00'},"
    "{'parentservpack_guid':'ps2','parentservpack_parent':'c2','service_title':'Repas',"
    "'parentservpack_remain_qty':0,'parentservpack_pay_done':'2024-05-01 10:00:00'},"
    "{'parentservpack_guid':'ps3','parentservpack_parent':'c1','service_title':'Repas',"
    "'parentservpack_remain_qty':-1,'parentservpack_pay_done':'2024-04-01 10:00:00'}]";

// Training 'ag' has participant counts 5 then 2, larger first. 'zu' has 3.
inline const char *const trainingDiscounts = "["
    "{'td_guid':'d5','td_training':'ag','td_participant_count':5},"
    "{'td_guid':'d2','td_training':'ag','td_participant_count':2},"
    "{'td_guid':'dz','td_training':'zu','td_participant_count':3}]";

// Two options belong to TRAINER, listed 'Bus' before 'assurance', and one to GROOMER.
inline const char *const trainingOptions = "["
    "{'to_guid':'ob','to_title':'Bus','to_module':'TRAINER'},"
    "{'to_guid':'oa','to_title':'assurance','to_module':'TRAINER'},"
    "{'to_guid':'og','to_title':'Gel','to_module':'GROOMER'}]";

// v1 and v2 share the last name 'Vet' and differ only by first names 'b' and 'A' in different
// case. v3 adds a company, v4 carries the DELETE flag, and m1 is the only row of another type.
inline const char *const contacts = "["
    "{'contact_guid':'v1','contact_lastname':'Vet','contact_firstname':'b','contact_type':'VETO'},"
    "{'contact_guid':'v2','contact_lastname':'Vet','contact_firstname':'A','contact_type':'VETO'},"
    "{'contact_guid':'v3','contact_lastname':'Other','contact_company':'Clinique du Parc','contact_type':'VETO'},"
    "{'contact_guid':'v4','contact_lastname':'Ancien','contact_type':'VETO','DELETE':true},"
    "{'contact_guid':'m1','contact_lastname':'Forge','contact_type':'MARSHAL'}]";

// r1 has every date, time and a crediting bill. r2 has no end date and only a start time. r3 is
// canceled with total 0 and only an end time. r4 is deleted with equal start and end. r5's start
// time (14:00) is later than its end time (09:00) on different days.
inline const char *const stays = "["
    "{'resa_guid':'r1','resa_number':1,'resa_start':'2024-06-10','resa_end':'2024-06-20','resa_parent':'c1',"
    "'parentinfo_firstname':'Jeanne','parentinfo_lastname':'Dupont','resa_total':100,'resa_remain':40,"
    "'resa_create':'2024-05-01 10:00:00','resa_checkout':'2024-06-20 18:00:00','bill_guid':'b1','bill_crediting':true,"
    "'resa_start_time':'09:00','resa_end_time':'18:00'},"
    "{'resa_guid':'r2','resa_number':2,'resa_start':'2024-06-15','resa_parent':'c2','parentinfo_lastname':'Martin',"
    "'resa_total':80,'resa_remain':80,'resa_checkout':'2024-06-16 10:00:00','bill_guid':'b2',"
    "'resa_start_time':'08:00'},"
    "{'resa_guid':'r3','resa_number':3,'resa_start':'2024-06-01','resa_end':'2024-06-15','resa_parent':'c1',"
    "'parentinfo_firstname':'Jeanne','parentinfo_lastname':'Dupont','resa_canceled':'2024-05-02 10:00:00',"
    "'resa_total':0,'resa_checkout':'2024-06-15 10:00:00','resa_end_time':'10:00'},"
    "{'resa_guid':'r4','resa_number':4,'resa_start':'2024-06-15','resa_end':'2024-06-15','resa_deleted':true},"
    "{'resa_guid':'r5','resa_number':5,'resa_start':'2024-07-01','resa_end':'2024-07-05','resa_parent':'c3',"
    "'parentinfo_firstname':'Zoé','resa_total':50,'resa_checkout':'2024-07-05 10:00:00',"
    "'resa_start_time':'14:00','resa_end_time':'09:00'}]";

// Recurring contracts, so their states follow their dates and not today's date.
inline const char *const contracts = "["
    "{'contract_guid':'k1','contract_number':1,'contract_reccuring':true,'contract_parent':'c1',"
    "'parentinfo_firstname':'Jeanne','parentinfo_lastname':'Dupont','contract_requested':'2024-01-01 10:00:00',"
    "'contract_validated':'2024-01-02 10:00:00','contract_total_price':100,'contract_remain_price':40,"
    "'bill_guid':'b1','bill_crediting':true},"
    "{'contract_guid':'k2','contract_number':2,'contract_reccuring':true,'contract_parent':'c2',"
    "'parentinfo_lastname':'Martin','contract_requested':'2024-01-01 10:00:00','contract_total_price':80,"
    "'contract_remain_price':80,'bill_guid':'b2'},"
    "{'contract_guid':'k3','contract_number':3,'contract_reccuring':true,'contract_parent':'c1',"
    "'parentinfo_firstname':'Jeanne','parentinfo_lastname':'Dupont','contract_validated':'2024-01-02 10:00:00',"
    "'contract_canceled':'2024-01-03 10:00:00','contract_total_price':0},"
    "{'contract_guid':'k4','contract_number':4,'contract_reccuring':true,'contract_deleted':true},"
    "{'contract_guid':'k5','contract_number':5,'contract_reccuring':true,'contract_parent':'c3',"
    "'parentinfo_firstname':'Zoé','contract_validated':'2024-01-02 10:00:00','contract_signed':'2024-01-03 10:00:00',"
    "'contract_total_price':50,'contract_remain_price':50},"
    "{'contract_guid':'k6','contract_number':6,'contract_reccuring':true,'contract_parent':'c3',"
    "'parentinfo_firstname':'Jean','parentinfo_lastname':'Martin','contract_validated':'2024-01-02 10:00:00',"
    "'contract_finished':'2024-02-01 10:00:00','contract_total_price':30}]";

// Each pack may carry a nested array of trainings: k1 has remaining quantities 0 and 2, canceled
// k2 has 0 and -1, and k3 has no array. Expiry dates fall in 2021 for k1 and k2 and in 2025 for
// k3. k4 is deleted, and k5 is the only GROOMER row.
inline const char *const parentTrainingPacks = "["
    "{'ptp_guid':'k1','ptp_trainingpack_module':'TRAINER','ptp_parent':'c1','ptp_trainingpack_title':'Pack chiot',"
    "'parentinfo_lastname':'Dupont','ptp_remain_price':20,'ptp_requested':'2024-01-01 10:00:00',"
    "'ptp_expires':'2021-06-30','parent_training_packs_trainings':[{'ptpt_guid':'x1','ptpt_remain_qty':0},"
    "{'ptpt_guid':'x2','ptpt_remain_qty':2}]},"
    "{'ptp_guid':'k2','ptp_trainingpack_module':'TRAINER','ptp_parent':'c2','ptp_trainingpack_title':'Agility',"
    "'parentinfo_firstname':'Martin','ptp_remain_price':0,'ptp_requested':'2024-03-01 10:00:00',"
    "'ptp_expires':'2021-06-01','ptp_canceled':'2024-03-02 10:00:00',"
    "'parent_training_packs_trainings':[{'ptpt_guid':'x3','ptpt_remain_qty':0},{'ptpt_guid':'x4','ptpt_remain_qty':-1}]},"
    "{'ptp_guid':'k3','ptp_trainingpack_module':'TRAINER','ptp_parent':'c1','ptp_trainingpack_title':'Obéissance',"
    "'ptp_remain_price':5,'ptp_requested':'2024-02-01 10:00:00','ptp_expires':'2025-01-01'},"
    "{'ptp_guid':'k4','ptp_trainingpack_module':'TRAINER','ptp_deleted':true},"
    "{'ptp_guid':'k5','ptp_trainingpack_module':'GROOMER','ptp_requested':'2024-04-01 10:00:00'}]";

// t1 is validated with a crediting bill, t2 is only requested, t3 is validated then canceled, and
// t4 is deleted. t5 is the one GROOMER contract and has no dates at all.
inline const char *const trainingContracts = "["
    "{'tc_guid':'t1','tc_number':1,'tc_module':'TRAINER','tc_parent':'c1','parentinfo_firstname':'Jeanne',"
    "'parentinfo_lastname':'Dupont','tc_requested':'2024-01-01 10:00:00','tc_validated':'2024-01-02 10:00:00',"
    "'tc_total_price':100,'tc_remain_price':40,'bill_guid':'b1','bill_crediting':true},"
    "{'tc_guid':'t2','tc_number':2,'tc_module':'TRAINER','tc_parent':'c2','parentinfo_lastname':'Martin',"
    "'tc_requested':'2024-01-01 10:00:00','tc_total_price':80,'tc_remain_price':80,'bill_guid':'b2'},"
    "{'tc_guid':'t3','tc_number':3,'tc_module':'TRAINER','tc_parent':'c1','tc_validated':'2024-01-02 10:00:00',"
    "'tc_canceled':'2024-01-03 10:00:00'},"
    "{'tc_guid':'t4','tc_number':4,'tc_module':'TRAINER','tc_deleted':true},"
    "{'tc_guid':'t5','tc_number':5,'tc_module':'GROOMER','tc_parent':'c3','parentinfo_firstname':'Zoé',"
    "'tc_total_price':50}]";

// Remaining quantities are 3, 0, 2 and -2. Client c1 owns pv1, pv3 and pv4, and pv4 has no payment
// date. The title 'Chats' repeats across three rows.
inline const char *const parentVisitPacks = "["
    "{'parentvisitpack_guid':'pv1','parentvisitpack_parent':'c1','visitcat_title':'Visite chien',"
    "'parentvisitpack_remain_qty':3,'parentvisitpack_pay_done':'2024-03-01 10:00:00'},"
    "{'parentvisitpack_guid':'pv2','parentvisitpack_parent':'c2','visitcat_title':'Chats',"
    "'parentvisitpack_remain_qty':0,'parentvisitpack_pay_done':'2024-05-01 10:00:00'},"
    "{'parentvisitpack_guid':'pv3','parentvisitpack_parent':'c1','visitcat_title':'Chats',"
    "'parentvisitpack_remain_qty':2,'parentvisitpack_pay_done':'2024-04-01 10:00:00'},"
    "{'parentvisitpack_guid':'pv4','parentvisitpack_parent':'c1','visitcat_title':'Chats',"
    "'parentvisitpack_remain_qty':-2}]";

// x0 has no first day, and the dated rows run December (x2) before July (x1). The titles ('Noël',
// 'Sans date', 'Été') include an accented capital as a first letter.
inline const char *const serviceExtraSchedules = "["
    "{'servextrasched_guid':'x2','servextrasched_title':'Noël','servextrasched_first_day':'2024-12-20'},"
    "{'servextrasched_guid':'x0','servextrasched_title':'Sans date'},"
    "{'servextrasched_guid':'x1','servextrasched_title':'Été','servextrasched_first_day':'2024-07-01'}]";

} // namespace ProxyScenes
