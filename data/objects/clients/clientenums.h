/*
 * Each holder is a Q_GADGET whose Q_ENUM registers the names of its Type values with the
 * meta-object system. Every enum has an int underlying type, with UNKNOWN at -1 and the known
 * values counting up from 0.
 */
#pragma once
// Enumeration holders of the client, animal and contact records.

#include <QObject>

class AddressType
{
    Q_GADGET
public:
    enum Type : int { UNKNOWN = -1, CLIENT_EMCY = 0, CLIENT_HOME = 1, COMPANY_SITE = 2, PUBLIC_PLACE = 3, SUPPLIER = 4, VET_CLINIC = 5 };
    // Q_ENUM has to follow the enum it names inside the gadget class.
    Q_ENUM(Type)
};

class AnimalType
{
    Q_GADGET
public:
    enum Type : int { UNKNOWN = -1, DOG = 0, CAT = 1, HORSE = 2, OTHER = 3, HUMAN = 4 };
    Q_ENUM(Type)
};

class ContactType
{
    Q_GADGET
public:
    enum Type : int { UNKNOWN = -1, VETO = 0, MARSHAL = 1, DENTIST = 2 };
    Q_ENUM(Type)
};

class DocCategory
{
    Q_GADGET
public:
    enum Type : int { UNKNOWN = -1, VAX_CERTIF = 0, MED_NOTICE = 1, SIGNED_HOTEL_CONTRACT = 2, SIGNED_SITTER_CONTRACT = 3, SIGNED_TRAINER_CONTRACT = 4, SIGNED_CGU = 5, PARENT_INFO = 6, PET_ID_CARD = 7, CUSTOM = 8 };
    Q_ENUM(Type)
};

class Gender
{
    Q_GADGET
public:
    enum Type : int { UNKNOWN = -1, MALE = 0, FEMALE = 1 };
    Q_ENUM(Type)
};

class Origin
{
    Q_GADGET
public:
    enum Type : int { UNKNOWN = -1, SEARCH_ENGINE = 0, SOCIAL_NETWORKS = 1, RECOMMANDATION = 2, ADS = 3, VETERINARY = 4, YELLOW_PAGES = 5 };
    Q_ENUM(Type)
};

class TriState
{
    Q_GADGET
public:
    // Kept as an int enum so that UNKNOWN (-1) stays distinct from NO (0), which a bool could not
    // hold.
    enum Type : int { UNKNOWN = -1, NO = 0, YES = 1 };
    Q_ENUM(Type)
};
