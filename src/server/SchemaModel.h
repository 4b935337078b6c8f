#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace server {

// A column of a table as the schema files declare it: its name and the type an added column
// takes (the declaration without NOT NULL or PRIMARY KEY: rows stored before it was added have
// none), and whether it is the table's key that the database fills itself (AUTOID: every row
// stored before it was added takes a number too).
struct SchemaColumn {
    QString name;
    QString type;
    bool autoId = false;
};

// A table of the schema files: its CREATE statement as the backend runs it, its columns and the
// rows it starts with (Database.seed.sql).
struct SchemaTable {
    QString database;
    QString name;
    QString create;
    QList<SchemaColumn> columns;
    QStringList seeds;
};

// An index of the schema files, with its CREATE statement as the backend runs it.
struct SchemaIndex {
    QString database;
    QString table;
    QString name;
    QString create;
};

// The tables and indexes of the schema files, each in the order of its file, the files in the
// order of Db::databaseNames().
struct SchemaModel {
    QList<SchemaTable> tables;
    QList<SchemaIndex> indexes;
};

// The schema files read for a backend.
SchemaModel schemaModel(bool postgres);

// "database.name" in lower case: how the upgrade compares the names it reads from a database
// with the schema's.
QString qualifiedName(const QString& database, const QString& name);

}  // namespace server
